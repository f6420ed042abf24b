#pragma once

#include <array>
#include <cstddef>

// The editor's edits on their way to the host: gesture begins, values and gesture
// ends in the order they were made. Its owner serialises access (the plug-in lock).
//
// It never allocates, so that the audio thread can drain it. A value that follows
// a value of the same parameter replaces it (the host needs only the latest of a
// drag), so a gesture takes at most three entries. When the queue is full, a new
// value replaces the newest value of its parameter wherever it stands, or is
// dropped; a begin that finds no room is dropped with the rest of its gesture, and
// the end of a gesture that began always finds room: every gesture the host sees is
// whole.
class ClapEditQueue {
public:
    enum Kind { kBegin, kValue, kEnd };
    struct Edit {
        Kind kind;
        int param;
        double value;  // plain, for kValue
    };
    static constexpr size_t kCapacity = 256;

    ClapEditQueue() { dropped_.fill(-1); }

    void Push(Kind kind, int param, double value);
    // Hands every queued edit to `send` in order and empties the queue. An edit
    // `send` refuses (false) stays queued with those after it.
    using Batch = std::array<Edit, kCapacity>;
    // Moves every queued edit into `batch` in order and returns their count, so that
    // the owner can send them without holding its lock.
    size_t TakeAll(Batch& batch);
    // Puts edits taken but not sent back in front of the queue, in their order; as
    // many as there is room for (TakeAll emptied it, so the room is theirs unless new
    // edits came meanwhile, which then stay behind them).
    void PutBack(const Edit* first, size_t count);
    bool Empty() const { return count_ == 0; }

private:
    // Room kept for the ends of gestures already begun.
    static constexpr size_t kEndReserve = 16;
    Edit* NewestValueOf(int param);
    bool Dropped(int param) const;
    void SetDropped(int param, bool dropped);

    std::array<Edit, kCapacity> edits_ {};
    size_t count_ = 0;
    // Parameters whose gesture is being dropped (at most kEndReserve; -1: free).
    std::array<int, kEndReserve> dropped_;
};
