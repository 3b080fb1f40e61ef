#include "engine/prefs/PrefsModule.h"

#include "engine/prefs/Prefs.h"

namespace engine {

void PrefsModule::OnEndOfFrame() {
    // The disk's time is the writer thread's, never the frame's.
    Prefs::Global().CommitInBackground();
}

}  // namespace engine
