/*
 * Keeps a fixed array of edits with a count, plus a small table of parameters whose gesture is
 * being dropped. Push appends an edit, merges it into the last one or drops it. TakeAll empties
 * the queue into a batch, and PutBack returns the unsent edits to the front.
 */
#include "ClapEditQueue.h"

#include <algorithm>

void ClapEditQueue::Push(Kind kind, int param, double value)
{
    // Once a begin is refused, every later edit of that parameter is swallowed until its end,
    // which frees the table slot.
    if (Dropped(param)) {
        if (kind == kEnd) SetDropped(param, false);
        return;
    }
    if (kind == kValue && count_ > 0 && edits_[count_ - 1].kind == kValue && edits_[count_ - 1].param == param) {
        edits_[count_ - 1].value = value;
        return;
    }
    // Begins and values stop at 240 of the 256 entries, so the ends of gestures already begun
    // still find room.
    const size_t limit = kind == kEnd ? kCapacity : kCapacity - kEndReserve;
    if (count_ < limit) {
        edits_[count_++] = {kind, param, value};
    } else if (kind == kBegin) {
        SetDropped(param, true);
    } else if (Edit* newest = NewestValueOf(param)) {
        newest->value = value;
    }
}

ClapEditQueue::Edit* ClapEditQueue::NewestValueOf(int param)
{
    for (size_t i = count_; i-- > 0;)
        if (edits_[i].kind == kValue && edits_[i].param == param) return &edits_[i];
    return nullptr;
}

bool ClapEditQueue::Dropped(int param) const
{
    return std::find(dropped_.begin(), dropped_.end(), param) != dropped_.end();
}

void ClapEditQueue::SetDropped(int param, bool dropped)
{
    const auto slot = std::find(dropped_.begin(), dropped_.end(), dropped ? -1 : param);
    if (slot != dropped_.end()) *slot = dropped ? param : -1;
}

size_t ClapEditQueue::TakeAll(Batch& batch)
{
    const size_t taken = count_;
    std::copy_n(edits_.begin(), taken, batch.begin());
    count_ = 0;
    return taken;
}

void ClapEditQueue::PutBack(const Edit* first, size_t count)
{
    count = std::min(count, kCapacity - count_);
    // This shifts the queued edits right by count, copying back to front because the two ranges
    // overlap.
    std::copy_backward(edits_.begin(), edits_.begin() + count_, edits_.begin() + count_ + count);
    std::copy_n(first, count, edits_.begin());
    count_ += count;
}
