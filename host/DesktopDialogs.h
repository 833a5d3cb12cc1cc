#pragma once

#include <functional>
#include <string>

namespace host {

class HostCallbacks;

// The host's dialogs on the desktop. The name dialog is answered with the
// nickname it was given (from the command line, or the autopilot's own);
// every other dialog (and the name dialog without one) stays open for a
// script's callback event, which answers it as the player would.
class DesktopDialogs {
public:
    // What the host delivers at the start of the next frame.
    using Answer = std::function<void(HostCallbacks&)>;

    // The name dialog's answer and who gives it, for the log line.
    void setNickname(std::string nickname, std::string from) {
        nickname_ = std::move(nickname);
        from_ = std::move(from);
    }
    const std::string& nickname() const { return nickname_; }

    // The answer of the name dialog, or an empty answer while it waits.
    Answer openName() const;
    void openText() const;
    void openReport(const std::string& nickname) const;
    void openInvite(const std::string& name, const std::string& idOrRoom, bool isRevenge) const;

private:
    std::string nickname_;
    std::string from_;
};

}  // namespace host
