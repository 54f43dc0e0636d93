#pragma once

#include "ui/kit/Band.h"


namespace sorvella {

class SearchBox;

class AppState;
class ElidedLabel;
class StyledButton;

// The bar over every section: its title and summary and, for the
// applications, the search field and the rescan button.
class HeaderView : public Band
{
    Q_OBJECT

public:
    explicit HeaderView(AppState *state, QWidget *parent = nullptr);

    // The one-line summary for the state as it is now.
    static QString summaryText(const AppState &state);
    static QString titleText(const AppState &state);

private:
    void showTexts();
    void showTools();
    void showSearchText();
    void showScanning();

    AppState *m_state;
    ElidedLabel *m_title;
    ElidedLabel *m_summary;
    QWidget *m_tools;
    SearchBox *m_search;
    StyledButton *m_rescan;
};

} // namespace sorvella
