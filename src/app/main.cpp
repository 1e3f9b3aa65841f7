#include "app/P_VX.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const auto program = vexkor::StartProgram();
    return QApplication::exec();
}
