// Tavrolin: the system clipboard.
#pragma once

#include <string>

class Clipboard {
  public:
    std::string Text() const { return text_; }
    void Text(const std::string& text) {
        text_ = text;
        hasText_ = true;
    }
    // Puts the text that was set on the system clipboard, as plain text.
    void Close();

  private:
    std::string text_;
    bool hasText_ = false;
};
