#pragma once
// The core of the program's server for other programs (the DDE protocol's
// names, transactions and commands), free of any transport: the socket
// server (ipc_server.h) maps each message of a connection to a transaction
// and passes it here, one at a time.  Everything runs on the main thread.
//
// Topic and item compare without regard to case, as DDE string handles do;
// commands compare with case.  Texts are UTF-8.

#include <array>
#include <functional>
#include <string>

namespace qv::ipc {

inline constexpr const char* kService = "QKLV DDE service";
inline constexpr const char* kTopic = "QKLV DDE topic";
inline constexpr const char* kItem = "DDE_ADVICEITEM_FS";

// Commands: the text before the first comma of an execute string.
inline constexpr const char* kCmdFileOpenXml = "DDE_FILEOPEN_XML";
inline constexpr const char* kCmdCalcFs = "DDEREQ_CALC_FS";
inline constexpr const char* kCmdEndProcess = "DDE_ENDPROCESS";

// wx's execute and poke are one-way: the client never learns whether they
// were accepted.  A client that wants the answer sends them as a request
// whose item is this prefix, the verb ("execute" or "poke"), a tab, and
// the command text (execute) or the item, a tab and the data (poke); the
// answer is kAccepted or kRefused.
inline constexpr const char* kAnsweredPrefix = "qv-answered:";
inline constexpr const char* kAccepted = "accepted";
inline constexpr const char* kRefused = "refused";

// The transactions of the protocol.
enum class Transaction {
  Connect,
  AdvStart,
  AdvReq,
  Request,
  Execute,
  Poke,
  AdvStop,
  Disconnect,
  Other,
};

// Results of a transaction.
inline constexpr long kFalse = 0;
inline constexpr long kTrue = 1;
inline constexpr long kFack = 0x8000;      // DDE_FACK: accepted
inline constexpr long kFNotProcessed = 0;  // DDE_FNOTPROCESSED: refused

struct Answer {
  long result = kFalse;
  bool hasData = false;  // a data handle: the text (sent with its NUL)
  std::string data;
};

// What the application answers to a command.  processed false: the
// command was refused (the load was cancelled or its file unreadable).
struct Reply {
  std::string text;
  bool processed = true;
};
using RequestHandler = std::function<Reply(const std::string& command, const std::string& parameter)>;

// The application's handler of commands (CKLVwinApp::OnDdeRequest).
void SetRequestHandler(RequestHandler handler);

// Splits the text at the first comma (no comma: all of it is the command)
// and hands both parts to the request handler.
Reply DdeExecuteCommand(const std::string& text);

// One transaction.  topic and item as the client named them; data the
// execute string or the poked data.
Answer DdeServerCallback(Transaction t, const std::string& topic, const std::string& item,
                         const std::string& data);

// The advise buffer: 256 bytes, starting as "ADVDATA INITILIZED VALUE";
// an advise start puts "0" in its first byte, a request copies its answer
// in (cut to whole UTF-8 characters within 255 bytes).
inline constexpr std::size_t kAdviseBufferSize = 256;
std::string AdviseBufferText();
// Back to the start text (server start, tests).
void ResetAdviseBuffer();

// A request whose item carries an execute or a poke (kAnsweredPrefix):
// runs it and returns true with the answer text in *answer.
bool AnsweredRequest(const std::string& topic, const std::string& item, std::string* answer);

// ASCII case-insensitive comparison, as DDE compares string handles.
bool SameName(const std::string& a, const std::string& b);
// The longest prefix of text within limit bytes that ends on a whole
// UTF-8 character.
std::string CutUtf8(const std::string& text, std::size_t limit);

}  // namespace qv::ipc
