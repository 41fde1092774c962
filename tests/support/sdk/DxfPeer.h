#pragma once

#include <QProcess>
#include <QStringList>

#include <string>

/// The script that reads and writes drawings with ezdxf, started once and given one command after another, so that a
/// test pays for starting Python and ezdxf once rather than for each command.
class DxfPeer {
public:
    explicit DxfPeer(const QString& script);
    ~DxfPeer();
    DxfPeer(const DxfPeer&) = delete;
    DxfPeer& operator=(const DxfPeer&) = delete;

    /// What the command printed; a failure of it, an audit that finds anything included, fails the test.
    std::string run(const QStringList& arguments);

private:
    QProcess m_process;
};
