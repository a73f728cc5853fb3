#pragma once
// The bytes of one grid cell as its text: a view of a text cell's bytes where the row holds
// them, or the text of a number, written into the object itself (a number is kept in its own
// type and has no text in the row). A QByteArrayView is made from it where one is needed; keep
// the CellBytes itself, not such a view, while the text is used (a number's view dies with it).
#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>

#include <cstdint>
#include <cstring>

class CellBytes {
public:
    CellBytes() = default;
    explicit CellBytes(QByteArrayView view) : data_(view.data()), size_(view.size()) {}
    CellBytes(const CellBytes &other) { *this = other; }
    CellBytes &operator=(const CellBytes &other)
    {
        if (this == &other)
            return *this;
        size_ = other.size_;
        if (other.owned()) {
            std::memcpy(text_, other.text_, sizeof text_);
            data_ = text_;
        } else {
            data_ = other.data_;
        }
        return *this;
    }

    // Room for a number's text; `Own` takes the `length` bytes written there.
    static constexpr size_t capacity = 40;
    char *Room() { return text_; }
    void Own(size_t length)
    {
        data_ = text_;
        size_ = qsizetype(length);
    }

    const char *data() const { return data_; }
    qsizetype size() const { return size_; }
    bool isEmpty() const { return size_ == 0; }
    const char *begin() const { return data_; }
    const char *end() const { return data_ + size_; }
    QByteArrayView view() const { return QByteArrayView(data_, size_); }
    QByteArray toByteArray() const { return QByteArray(data_, size_); }

    friend bool operator==(const CellBytes &a, QByteArrayView b) { return a.view() == b; }

private:
    bool owned() const { return data_ == text_; }

    const char *data_ = nullptr;
    qsizetype size_ = 0;
    char text_[capacity];
};
