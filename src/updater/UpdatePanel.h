#pragma once

#include <QLabel>
#include <cstdint>

// A caption panel of the update window: a raised three-dimensional frame around one centred line of text
// in a colour of the window's choosing, plain (look 0) or with raised three-dimensional letters (look 3).
// The text is the label's own, so assistive tools read it as they read any label.
class UpdatePanel : public QLabel {
    Q_OBJECT
public:
    explicit UpdatePanel(QWidget* parent = nullptr);

    // A &HBBGGRR colour.
    std::uint32_t textColour() const { return colour_; }
    void setTextColour(std::uint32_t colour);
    int look() const { return look_; }
    void setLook(int look);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint32_t colour_ = 0;
    int look_ = 0;
};
