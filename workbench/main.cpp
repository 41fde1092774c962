#include "workbench/host/Host.h"

#include <QApplication>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    const workbench::Host host;
}
