#pragma once
// The bytes of the server's messages on the socket: the framing that wx's
// IPC client (wxTCPConnection, used by quenva5-ipc and by other programs
// built on wx) writes and reads, so that the server can read it a piece at
// a time without wx and without ever trusting a length it is sent.
//
// Every message starts with a one-byte code.  Strings are a 32-bit
// little-endian byte count and UTF-8 bytes; data blocks are a 32-bit count
// and the bytes; a format is one byte (wxIPCFormat).
//
//   connect       10, topic                      answer 10 (accepted) or 9
//   execute        1, format, data               no answer
//   request        2, item, format               answer 8, data; or 9
//   poke           3, item, format, data         no answer
//   advise start   4, item                       answer 4 or 9
//   advise stop    7, item                       answer 7 or 9
//   disconnect    11                             no answer

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv::ipc::wire {

enum Code : std::uint8_t {
  kExecute = 1,
  kRequest = 2,
  kPoke = 3,
  kAdviseStart = 4,
  kAdviseStop = 7,
  kRequestReply = 8,
  kFail = 9,
  kConnect = 10,
  kDisconnect = 11,
};

// wxIPCFormat values that carry text.
inline constexpr std::uint8_t kFormatText = 1;
inline constexpr std::uint8_t kFormatUtf16 = 13;
inline constexpr std::uint8_t kFormatUtf8 = 17;
inline constexpr std::uint8_t kFormatUtf32 = 18;

struct Message {
  std::uint8_t code = 0;
  std::string name;  // the topic (connect) or the item
  std::uint8_t format = 0;
  std::string data;  // execute and poke
};

enum class Parse {
  Incomplete,  // more bytes are needed (nothing was taken)
  Complete,    // *out holds the message, *used the bytes it took
  TooLarge,    // a string or data block claims more than the limit
  Unknown,     // a code the server does not take
};

// Reads the message at the front of `bytes`.  A claimed length above
// `maxField` is refused as soon as the length itself has arrived, before
// any of the bytes it claims; *claimed then holds it.
Parse ParseMessage(std::string_view bytes, std::size_t maxField, Message* out, std::size_t* used,
                   std::uint32_t* claimed = nullptr);

// Whether the client waits for an answer to a message of this code.
bool ExpectsAnswer(std::uint8_t code);

// One code byte (the answers to connect and the advise calls, and fail).
std::string EncodeCode(std::uint8_t code);
// The answer to a request: the text and its terminating NUL.
std::string EncodeReply(const std::string& text);
// The messages a client writes (tests, and clients without wx).
std::string EncodeNamed(std::uint8_t code, const std::string& name);  // connect, advise start/stop
std::string EncodeRequest(const std::string& item, std::uint8_t format = kFormatText);
std::string EncodeExecute(const std::string& text, std::uint8_t format = kFormatUtf8);

// The text of an execute's data in the given format, as UTF-8, up to its
// terminating NUL.  Formats that name no text are taken as bytes.
std::string TextOf(std::uint8_t format, const std::string& data);

}  // namespace qv::ipc::wire
