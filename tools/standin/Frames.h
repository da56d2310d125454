#pragma once
// Frames of the TCP push link: the payload's UTF-8 byte length as 10 decimal
// digits padded with "0", then the payload (one JSON packet).

#include <cstddef>
#include <string>
#include <string_view>

namespace standin {

inline constexpr std::size_t frameLengthDigits = 10;

// "0000000123" + payload for a payload of 123 bytes.
std::string frame(std::string_view payload);
// A frame with any length field, for broken frames ("00000000x1", "0000999999").
std::string frameWithLength(std::string_view lengthField, std::string_view payload);

// Cuts frames out of a byte stream that arrives in pieces.
class FrameCutter {
 public:
  enum class Status { Frame, NeedMore, BadLength, TooLong };

  explicit FrameCutter(std::size_t maxPayload = 16u * 1024u * 1024u) : maxPayload_(maxPayload) {}

  void append(std::string_view bytes) { buffer_.append(bytes); }
  // Frame: `payload` holds the next payload and it is removed from the buffer.
  // BadLength (not ten digits) and TooLong (over the limit) leave the buffer
  // as it is; the caller decides whether to clear() it.
  Status next(std::string& payload);
  std::size_t buffered() const { return buffer_.size(); }
  const std::string& bufferedBytes() const { return buffer_; }
  void clear() { buffer_.clear(); }

 private:
  std::size_t maxPayload_;
  std::string buffer_;
};

}  // namespace standin
