/*
 * Writes length-prefixed frames and cuts them out of a buffer that may hold part of one or
 * several.
 */
#include "tools/standin/Frames.h"

#include <cstdio>

namespace standin {

std::string frame(std::string_view payload) {
  char prefix[32];
  std::snprintf(prefix, sizeof prefix, "%010zu", payload.size());
  return frameWithLength(prefix, payload);
}

std::string frameWithLength(std::string_view lengthField, std::string_view payload) {
  std::string out;
  out.reserve(lengthField.size() + payload.size());
  out.append(lengthField);
  out.append(payload);
  return out;
}

FrameCutter::Status FrameCutter::next(std::string& payload) {
  if (buffer_.size() < frameLengthDigits) return Status::NeedMore;
  std::size_t length = 0;
  for (std::size_t i = 0; i < frameLengthDigits; ++i) {
    const char c = buffer_[i];
    if (c < '0' || c > '9') return Status::BadLength;
    length = length * 10 + static_cast<std::size_t>(c - '0');
    // Tested after each digit, so a huge length cannot overflow: with the default limit,
    // 0099999999 stops at the tenth digit.
    if (length > maxPayload_) return Status::TooLong;
  }
  if (length == 0) return Status::BadLength;
  // The length stays in the buffer and is parsed again on the next call.
  if (buffer_.size() < frameLengthDigits + length) return Status::NeedMore;
  payload.assign(buffer_, frameLengthDigits, length);
  buffer_.erase(0, frameLengthDigits + length);
  return Status::Frame;
}

}  // namespace standin
