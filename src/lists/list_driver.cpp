// Placeholder so the program links until the list driver lands; it ends list
// mode at once. To be replaced whole by the list driver.
#include "app/Unit1.h"
#include "app/player_state.h"

void TMainForm::ListBranch() {
    State().ListPlaying = false;
    State().ListEnded = true;
}

void TMainForm::StoreListLoudness() {}
