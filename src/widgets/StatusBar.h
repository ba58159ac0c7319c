#pragma once

#include "OwnerDrawnWidget.h"

#include <QString>
#include <vector>

// A status bar of sunken text panels numbered from 1, left to right. Each panel has a fixed width in
// pixels except the last, which takes the rest of the bar. A size grip is not drawn: the window frame
// resizes.
class StatusBar : public OwnerDrawnWidget {
    Q_OBJECT
    Q_PROPERTY(int PanelCount READ PanelCount)

public:
    explicit StatusBar(QWidget* parent = nullptr);

    // Adds a panel at the right end and answers its index.
    int AddPanel(const QString& text = QString(), int width = 100);
    int PanelCount() const { return int(panels_.size()); }

    // Panel by index from 1; an index outside 1 .. PanelCount is error 35600 ("Index out of bounds").
    QString PanelText(int index) const;
    void setPanelText(int index, const QString& text);
    int PanelWidth(int index) const;
    void setPanelWidth(int index, int pixels);

    QRect panelRect(int index) const;

protected:
    void render(QImage& buffer) override;
    QAccessible::Role assistiveRole() const override;
    QString assistiveName() const override;

private:
    struct Panel {
        QString text;
        int width;
    };
    void checkIndex(int index) const;

    std::vector<Panel> panels_;
};
