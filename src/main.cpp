#include "Application.h"
#include "Start.h"

int main(int argc, char* argv[]) {
    Application app(argc, argv);
    Start::Main();
    return app.exec();
}
