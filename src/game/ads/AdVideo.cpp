/*
 * Runs the rewarded video that revives the player. ShowVideo hooks its two callbacks into
 * AdsVideoManager and starts the ad; OnRewarded then only sets a flag, and OnClosed acts on it, so
 * the reward event has to arrive before the close event. When no video is ready, a new one is
 * requested and a toast tells the player.
 */
#include "game/ads/AdVideo.h"

#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/log/Log.h"
#include "game/ads/AdsVideoManager.h"
#include "game/player/DialogRevivePlayer.h"
#include "game/ui/Toast.h"

namespace game {

HILT_REGISTER(AdVideo, engine::Behaviour) {
    t.HILT_OP(ShowVideo).HILT_OP(RequestVideo);
}

void AdVideo::OnCreate() {
    // A later copy disables and destroys its object before registering, so the first instance
    // stays the singleton across scene loads.
    if (AdVideo* first = Stored(GetWorld()); first && first != this) {
        SetEnabled(false);
        GetWorld().Destroy(Object());
        return;
    }
    InitializeSingleton();
    GetWorld().KeepAcrossLoads(Object());
}

void AdVideo::ShowVideo() {
    AdsVideoManager* ads = AdsVideoManager::InstanceIfAny(GetWorld());
    if (ads && ads->IsRewardReady()) {
        // Clears callbacks left by an earlier caller before setting new ones. They hold a Ref
        // instead of a raw pointer, because they stay in the manager and may run after this
        // component is gone.
        ads->RemoveAllAction();
        engine::Ref<AdVideo> self(this);
        ads->OnAdRewarded = [self] {
            if (AdVideo* v = self.Get()) v->OnRewarded();
        };
        ads->OnAdClosed = [self] {
            if (AdVideo* v = self.Get()) v->OnClosed();
        };
        ads->ShowVideoReward();
        return;
    }
    RequestVideo();
    if (Toast* toast = Toast::Instance(GetWorld())) toast->ShowText(kNotReady);
}

void AdVideo::RequestVideo() {
    AdsVideoManager* ads = AdsVideoManager::InstanceIfAny(GetWorld());
    // A video that is already loaded is kept and not requested again.
    if (ads && !ads->IsRewardReady()) ads->RequestVideo();
    engine::Log::Info("AdVideo: video requested");
}

void AdVideo::OnRewarded() {
    isRecievedReward = true;
}

void AdVideo::OnClosed() {
    const bool rewarded = isRecievedReward;
    // Comes before the reward test, so the next video is asked for whether the player finished or
    // cancelled this one.
    RequestVideo();
    if (!rewarded) {
        if (Toast* toast = Toast::Instance(GetWorld())) toast->ShowText(kCanceled);
        return;
    }
    // Cleared once used, otherwise a later cancelled video would also count as rewarded.
    isRecievedReward = false;
    if (DialogRevivePlayer* revive = DialogRevivePlayer::InstanceIfAny(GetWorld())) revive->RevivePlayer();
}

}  // namespace game
