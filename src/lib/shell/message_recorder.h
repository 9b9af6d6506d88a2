#pragma once
// A stand-in main frame for tests: while it lives it is the main message
// target, records every message sent to it and answers with `answer` (0
// when none is set); when it goes, the target it replaced is back.

#include <functional>
#include <vector>

#include "lib/shell/messages.h"

namespace qv {

class MessageRecorder : public MessageTarget {
 public:
  struct Sent {
    unsigned msg;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Sent&) const = default;
  };

  MessageRecorder() : previous_(GetMainMessageTarget()) { SetMainMessageTarget(this); }
  ~MessageRecorder() override { SetMainMessageTarget(previous_); }
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  LRESULT HandleMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override {
    sent.push_back({msg, wParam, lParam});
    return answer ? answer(sent.back()) : 0;
  }
  // How many times `msg` was sent.
  int Count(unsigned msg) const {
    int n = 0;
    for (const Sent& s : sent) n += s.msg == msg ? 1 : 0;
    return n;
  }

  std::vector<Sent> sent;
  std::function<LRESULT(const Sent&)> answer;

 private:
  MessageTarget* previous_;
};

}  // namespace qv
