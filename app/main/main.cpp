/*
 * Installs the Qt backend, then runs the program's main routine.
 */
#include "app/KorveldMain.h"
#include "kit/qt/QtBackend.h"

int main(int argc, char** argv) {
  kit::qt::install(argc, argv);
  return KorveldMain(argc, argv);
}
