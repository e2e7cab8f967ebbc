#include "session/application_setup.h"

int main(int argc, char** argv) { return kaz::RunKaz(argc, argv); }
