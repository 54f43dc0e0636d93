#pragma once

namespace sorvella {

// Shows the wait cursor over the program's windows while work that blocks the
// GUI thread runs (decoding or applying a large picture, copying many files):
// set when the guard is made, restored when it goes. Guards nest.
class WaitCursor final
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

    // Takes every wait cursor away while it lives and puts them back after:
    // a panel that asks the user something in the middle of such work shows
    // its own cursors.
    class Lifted final
    {
    public:
        Lifted();
        ~Lifted();
        Lifted(const Lifted &) = delete;
        Lifted &operator=(const Lifted &) = delete;

    private:
        int m_lifted = 0;
    };
};

} // namespace sorvella
