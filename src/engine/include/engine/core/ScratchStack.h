#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Lists reused by work that runs often and may nest (an activation started
// from inside another one's callbacks), so that it allocates only while the
// lists first grow. Leases are returned in reverse order, by scope.
template <class T>
class ScratchStack {
public:
    class Lease {
    public:
        explicit Lease(ScratchStack& stack) : stack_(stack) {
            if (stack_.depth_ == stack_.lists_.size())
                stack_.lists_.push_back(std::make_unique<std::vector<T>>());
            list_ = stack_.lists_[stack_.depth_++].get();
            list_->clear();
        }
        ~Lease() {
            list_->clear();
            --stack_.depth_;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& operator*() const { return *list_; }
        std::vector<T>* operator->() const { return list_; }

    private:
        ScratchStack& stack_;
        std::vector<T>* list_;
    };

private:
    std::vector<std::unique_ptr<std::vector<T>>> lists_;
    size_t depth_ = 0;
};

}  // namespace engine
