// Placeholder so the program links until the window geometry commands land.
#include "app/Unit1.h"

void TMainForm::M1Click() {}
