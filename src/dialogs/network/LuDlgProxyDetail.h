#pragma once

#include "kernel/ui/LuDialog.h"

#include <memory>

class Ui_CLuDlgProxyDetail;

/// Asks for the settings of a network proxy: its type, host and port, a user name and a password, and whether the
/// user name and password are to be saved. The caller fills it, runs it and reads the values back; the dialog itself
/// keeps only the choice to save, in the preferences. It never stores the password.
class CLuDlgProxyDetail : public CLuDialog {
    Q_OBJECT

public:
    /// The types, by their place in the list.
    enum Type : int { kNoProxy = 0, kSocks5, kHttp, kHttpCaching, kFtpCaching };

    /// With `credentialsOnly`, only the description, the user name and password and the choice to save them show.
    explicit CLuDlgProxyDetail(bool credentialsOnly, QWidget* parent = nullptr);
    ~CLuDlgProxyDetail() override;

    int GetHelpId() const override { return kHelpTopic; }
    void accept() override;

    void setTitle(const QString& title);
    void setDescription(const QString& description);
    void setUsername(const QString& name);
    void setHost(const QString& host);
    void setPort(int port);
    void setType(int type);

    int getType() const;
    QString getHost() const;
    /// 0 for a text that is no number.
    int getPort() const;
    QString getUsername() const;
    QString getPassword() const;

    /// The stored choice to save the user name and password; on when it was never made.
    static bool savesCredentials();

public slots:
    void onTypeChanged(int index);

private:
    static constexpr int kHelpTopic = 1726;

    std::unique_ptr<Ui_CLuDlgProxyDetail> m_form;
};
