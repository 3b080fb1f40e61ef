/*
 * Saves the preference changes of a frame as one batch.
 */
#include "engine/prefs/PrefsModule.h"

#include "engine/prefs/Prefs.h"

namespace engine {

void PrefsModule::OnEndOfFrame() {
    Prefs& p = Prefs::Global();
    if (p.HasPendingWrites()) p.Commit();
}

}  // namespace engine
