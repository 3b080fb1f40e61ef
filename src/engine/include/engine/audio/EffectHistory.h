/*
 * Add appends to a vector until the capacity is reached and from then on overwrites slots in
 * place, with first_ marking the oldest entry. Readers index by age, and operator[] turns that age
 * into a slot, so iteration runs in start order wherever the ring has wrapped. An iterator holds
 * an age too, so an Add on a full ring makes it refer to the next newer entry.
 */
#pragma once
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/PlayedEffect.h"

namespace engine {

// The latest effects that started, oldest first, in a fixed ring: once full,
// a new one takes the oldest one's place (and its string's room), so keeping
// the history allocates nothing.
class EffectHistory {
public:
    // The capacity must be at least 1, because Add on a full ring needs a slot to overwrite.
    explicit EffectHistory(size_t capacity) : capacity_(capacity) {}

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = PlayedEffect;
        using difference_type = std::ptrdiff_t;
        using pointer = const PlayedEffect*;
        using reference = const PlayedEffect&;
        Iterator(const EffectHistory* h, size_t i) : h_(h), i_(i) {}
        reference operator*() const { return (*h_)[i_]; }
        pointer operator->() const { return &(*h_)[i_]; }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++i_;
            return old;
        }
        bool operator==(const Iterator& o) const { return i_ == o.i_; }

    private:
        const EffectHistory* h_;
        size_t i_;
    };

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Needs i < size(), so check empty() before front() or back(). With capacity 3 and four
    // effects added, first_ is 1: [0] reads slot 1 and [2] reads slot (1 + 2) % 3 = 0, the newest.
    const PlayedEffect& operator[](size_t i) const { return items_[(first_ + i) % items_.size()]; }
    const PlayedEffect& front() const { return (*this)[0]; }
    const PlayedEffect& back() const { return (*this)[count_ - 1]; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, count_}; }

    void Add(const std::string& clip, Vec2 position, float volume, bool loop, double realTime,
             uint64_t frame) {
        PlayedEffect* slot;
        if (items_.size() < capacity_) {
            // Growing may move the entries, so references to them do not outlive this call.
            slot = &items_.emplace_back();
            ++count_;
        } else {
            slot = &items_[first_];
            first_ = (first_ + 1) % items_.size();
        }
        slot->clip.assign(clip);
        slot->position = position;
        slot->volume = volume;
        slot->loop = loop;
        slot->realTime = realTime;
        slot->frame = frame;
    }
    void clear() {
        items_.clear();
        // first_ has to return to 0, since the filling branch of Add relies on slot order being
        // age order.
        first_ = count_ = 0;
    }

private:
    std::vector<PlayedEffect> items_;
    size_t capacity_;
    size_t first_ = 0, count_ = 0;
};

}  // namespace engine
