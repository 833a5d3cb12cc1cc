#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Shows a message to the player. Every message is recorded (tests read the
// record); a presenter installed by the host may also show it.
class MessageBox {
public:
    struct Shown {
        std::string text;
        std::string title;
    };
    using Presenter = std::function<void(const std::string& text, const std::string& title)>;

    static MessageBox* shared();

    void show(const std::string& text, const std::string& title);

    const std::vector<Shown>& shown() const { return shown_; }
    void clear() { shown_.clear(); }

    void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

private:
    std::vector<Shown> shown_;
    Presenter presenter_;
};

// Shorthand for MessageBox::shared()->show(text, title).
void messageBox(const std::string& text, const std::string& title);

}  // namespace engine
