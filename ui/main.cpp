// Tockwell: starts the application and runs the main dialog; the process ends with it.
#include "ui/CTockwellApp.h"

int main(int argc, char** argv) {
    return CTockwellApp::Run(argc, argv);
}
