/*
 * Turns each protocol transaction into a numeric result and, for some, a text, without touching a
 * socket. DdeServerCallback checks the topic and item, then passes executes and requests through
 * DdeExecuteCommand to the one registered handler. AnsweredRequest unpacks an execute or poke
 * hidden in a request's item and runs it through the same callback. The handler and the advise
 * buffer are process-wide and unlocked, so all calls belong on one thread.
 */
#include "interchange/ipc_core.h"

#include <algorithm>
#include <cstring>

namespace qv::ipc {

namespace {

constexpr const char* kAdviseStart = "ADVDATA INITILIZED VALUE";

std::array<char, kAdviseBufferSize>& Buffer() {
  static std::array<char, kAdviseBufferSize> buffer = [] {
    std::array<char, kAdviseBufferSize> b{};
    // Copies no terminator; the zero-filled array supplies it.
    std::memcpy(b.data(), kAdviseStart, std::strlen(kAdviseStart));
    return b;
  }();
  return buffer;
}

RequestHandler& Handler() {
  static RequestHandler handler;
  return handler;
}

void CopyToBuffer(const std::string& text) {
  // One byte less than the buffer, so a zero always ends the text.
  const std::string cut = CutUtf8(text, kAdviseBufferSize - 1);
  Buffer().fill('\0');
  std::memcpy(Buffer().data(), cut.data(), cut.size());
}

bool IsTopic(const std::string& topic) { return SameName(topic, kTopic); }
bool IsTopicAndItem(const std::string& topic, const std::string& item) {
  return IsTopic(topic) && SameName(item, kItem);
}

Answer Result(long r) { return Answer{r, false, std::string()}; }
Answer Data(const std::string& text) { return Answer{kTrue, true, text}; }

}  // namespace

bool SameName(const std::string& a, const std::string& b) {
  // The size test comes first because std::equal reads as many characters of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

std::string CutUtf8(const std::string& text, std::size_t limit) {
  if (text.size() <= limit) return text;
  // text[n] is the first byte cut off. With "aあ" (4 bytes) and limit 3, bytes 3 and 2 are
  // continuations, so n stops at 1 and "a" remains.
  std::size_t n = limit;
  // Step back over continuation bytes to the start of the cut character.
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return text.substr(0, n);
}

bool AnsweredRequest(const std::string& topic, const std::string& item, std::string* answer) {
  const std::string prefix = kAnsweredPrefix;
  if (item.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string rest = item.substr(prefix.size());
  const auto tab = rest.find('\t');
  const std::string verb = rest.substr(0, tab);
  const std::string body = tab == std::string::npos ? std::string() : rest.substr(tab + 1);
  // An unknown verb keeps this value and is answered as refused.
  long result = kFNotProcessed;
  if (verb == "execute") {
    result = DdeServerCallback(Transaction::Execute, topic, std::string(), body).result;
  } else if (verb == "poke") {
    // Only the first tab splits item from data, so the data may hold further tabs.
    const auto tab2 = body.find('\t');
    const std::string pokeItem = body.substr(0, tab2);
    const std::string data = tab2 == std::string::npos ? std::string() : body.substr(tab2 + 1);
    result = DdeServerCallback(Transaction::Poke, topic, pokeItem, data).result;
  }
  *answer = result == kFack ? kAccepted : kRefused;
  return true;
}

void SetRequestHandler(RequestHandler handler) { Handler() = std::move(handler); }

Reply DdeExecuteCommand(const std::string& text) {
  // Later commas stay in the parameter: "DDE_FILEOPEN_XML,/a,b.xml" gives "/a,b.xml".
  const auto comma = text.find(',');
  const std::string command = comma == std::string::npos ? text : text.substr(0, comma);
  const std::string parameter = comma == std::string::npos ? std::string() : text.substr(comma + 1);
  // Calling an empty std::function would throw. The default Reply counts as processed, so an
  // execute without a handler is still acknowledged.
  if (!Handler()) return Reply{};
  return Handler()(command, parameter);
}

std::string AdviseBufferText() {
  return std::string(Buffer().data(), strnlen(Buffer().data(), kAdviseBufferSize));
}

void ResetAdviseBuffer() { CopyToBuffer(kAdviseStart); }

Answer DdeServerCallback(Transaction t, const std::string& topic, const std::string& item,
                         const std::string& data) {
  switch (t) {
    case Transaction::Connect: return Result(IsTopic(topic) ? kTrue : kFalse);
    case Transaction::AdvStart:
      if (!IsTopicAndItem(topic, item)) return Result(kFalse);
      Buffer()[0] = '0';
      return Result(kTrue);
    case Transaction::AdvReq:
      if (!IsTopicAndItem(topic, item)) return Result(kFalse);
      return Data(AdviseBufferText());
    case Transaction::Request: {
      if (!IsTopicAndItem(topic, item)) return Result(kFalse);
      const Reply reply = DdeExecuteCommand(kCmdCalcFs);
      CopyToBuffer(reply.text);
      // The client gets the whole text; only the buffer's copy is cut.
      return Data(reply.text);
    }
    case Transaction::Execute: {
      if (!IsTopic(topic)) return Result(kFNotProcessed);
      // The answer text is not sent back; a refused command is.
      const Reply reply = DdeExecuteCommand(data);
      return Result(reply.processed ? kFack : kFNotProcessed);
    }
    // The data is not used: a poke is only acknowledged, by its topic and item.
    case Transaction::Poke: return Result(IsTopicAndItem(topic, item) ? kFack : kFNotProcessed);
    case Transaction::AdvStop:
    case Transaction::Disconnect: return Result(kTrue);
    case Transaction::Other: break;
  }
  return Result(kFalse);
}

}  // namespace qv::ipc
