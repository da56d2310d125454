#pragma once
// Frames of the push link, both directions: the payload's length in UTF-8
// bytes as 10 decimal ASCII digits padded with "0" (0000000123), then the
// payload. Frames follow each other with nothing in between; one read may
// hold part of a frame or several frames, and frames are cut on bytes, so a
// character split between two reads arrives whole.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace TcpLinkFrame {

inline constexpr std::size_t lengthDigits = 10;

// The frame of one outgoing packet text: trimmed (every character up to
// U+0020 at both ends), then framed; empty when nothing is left to send.
QByteArray func_FrameOf(const QString& packetText);

}  // namespace TcpLinkFrame

// The receive buffer of the read thread: bytes not yet cut into frames.
class TTcpFrameReader {
 public:
  enum class TStatus {
    Frame,     // the next payload was cut out
    NeedMore,  // no whole frame yet
    BadLength  // the length field can never be cut: not ten digits, zero or too long
  };

  explicit TTcpFrameReader(std::uint64_t maxPayload);

  void append(std::string_view bytes);
  // Cuts the next frame. Frame: `payload` holds it, and it is gone from the
  // buffer. BadLength: `why` tells what is wrong; the buffer is left as it
  // is (the caller clears it).
  TStatus next(std::string& payload, QString& why);
  // What next() would give, without cutting anything.
  TStatus peek() const;
  void clear();

  std::size_t buffered() const { return buffer_.size() - start_; }
  // The length read from a length field whose payload has not all arrived
  // yet; 0 when none.
  std::uint64_t pendingLength() const { return pending_; }

 private:
  std::uint64_t maxPayload_;
  std::string buffer_;
  std::size_t start_ = 0;  // bytes before this offset are already cut
  std::uint64_t pending_ = 0;

  // The payload length of the frame at the front: pending_, or read from its
  // length field; 0 with NeedMore or BadLength in `status` when there is none.
  std::uint64_t frontLength(TStatus& status, QString* why) const;
};
