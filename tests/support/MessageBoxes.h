// Tavrolin tests: dismisses the program's message boxes as a user would, and remembers them.
#pragma once

#include <memory>
#include <string>
#include <vector>

class MessageBoxDismisser {
  public:
    // Every `afterMilliseconds`, the message box showing (if any) is read and dismissed.
    explicit MessageBoxDismisser(int afterMilliseconds = 20);
    ~MessageBoxDismisser();

    const std::vector<std::string>& Seen() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};
