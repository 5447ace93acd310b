// The program's entry after the kit backend is installed.
#pragma once

int KorveldMain(int argc, char** argv);
