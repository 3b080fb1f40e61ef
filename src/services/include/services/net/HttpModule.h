#pragma once
#include "engine/core/WorldModule.h"
#include "services/net/HttpClient.h"

namespace services {

// The world's HTTP client: finished requests reach the game at the end of a
// frame, so a behaviour sees a result appear between two of its steps.
class HttpModule : public engine::WorldModule {
public:
    explicit HttpModule(HttpSettings settings = {}) : client_(settings) {}
    void OnEndOfFrame() override { client_.Deliver(); }
    HttpClient& Client() { return client_; }

private:
    HttpClient client_;
};

}  // namespace services
