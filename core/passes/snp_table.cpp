#include "passes/snp_table.h"

#include <algorithm>
#include <utility>

namespace brenn {

SampleIdList& SampleIdList::operator=(const SampleIdList& other) {
    if (this != &other) {
        std::string copy(other.joined());
        count_ = other.count_;
        room_ = nullptr;
        room_bytes_ = room_used_ = 0;
        own_ = std::move(copy);
    }
    return *this;
}

SampleIdList::SampleIdList(SampleIdList&& other) noexcept
    : count_(std::exchange(other.count_, 0)),
      room_(std::exchange(other.room_, nullptr)),
      room_bytes_(std::exchange(other.room_bytes_, 0)),
      room_used_(std::exchange(other.room_used_, 0)),
      own_(std::move(other.own_)) {}

SampleIdList& SampleIdList::operator=(SampleIdList&& other) noexcept {
    if (this != &other) {
        count_ = std::exchange(other.count_, 0);
        room_ = std::exchange(other.room_, nullptr);
        room_bytes_ = std::exchange(other.room_bytes_, 0);
        room_used_ = std::exchange(other.room_used_, 0);
        own_ = std::move(other.own_);
    }
    return *this;
}

void SampleIdList::use_room(char* room, std::size_t bytes) {
    if (count_ > 0)
        return;  // the room is for a list yet to be filled
    room_ = room;
    room_bytes_ = bytes;
    room_used_ = 0;
}

void SampleIdList::add(std::string_view id) {
    const std::size_t separator = count_++ > 0 ? 1 : 0;
    if (room_ != nullptr && room_used_ + separator + id.size() <= room_bytes_) {
        char* at = room_ + room_used_;
        if (separator != 0)
            *at++ = '\\';
        std::copy(id.begin(), id.end(), at);
        room_used_ += separator + id.size();
        return;
    }
    if (room_ != nullptr) {
        // Out of room: the list moves to memory of its own, with room to grow.
        own_.reserve(2 * (room_used_ + separator + id.size()));
        own_.assign(room_, room_used_);
        room_ = nullptr;
        room_bytes_ = room_used_ = 0;
    }
    if (separator != 0)
        own_ += '\\';
    own_ += id;
}

std::string_view SampleIdList::joined() const {
    return room_ != nullptr ? std::string_view(room_, room_used_) : std::string_view(own_);
}

}  // namespace brenn
