// The desk's desktop window. No command-line argument is read.
#include "ui/qt/filer_app.h"

int main(int argc, char** argv) { return ruduvive::qt::CFilerApp().InitInstance(argc, argv); }
