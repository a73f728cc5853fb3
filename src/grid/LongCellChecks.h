#pragma once
// What the grid found when it checked a long cell's bytes (whether they are text in the display
// encoding), remembered for the few long cells last checked, so that each paint and each editor
// opened on a 10 MB value does not scan it again. A check holds for the very bytes it was made
// on: the same place in a row block at the same version of the cells (a block's bytes are never
// written again while the version stands), in the same encoding (the grid forgets all when its
// encoding changes).
#include <QtCore/QByteArrayView>

#include <array>
#include <cstdint>
#include <optional>

class LongCellChecks {
public:
    // Values shorter than this are checked each time: that costs less than remembering.
    static constexpr qsizetype kLongBytes = 64 * 1024;

    std::optional<bool> find(QByteArrayView bytes, uint64_t version) const
    {
        for (const Check &check : checks_)
            if (check.data == bytes.data() && check.size == bytes.size() && check.version == version)
                return check.holdsText;
        return std::nullopt;
    }
    void remember(QByteArrayView bytes, uint64_t version, bool holdsText)
    {
        checks_[next_] = {bytes.data(), bytes.size(), version, holdsText};
        next_ = (next_ + 1) % checks_.size();
    }
    void forget() { checks_ = {}; }

private:
    struct Check {
        const char *data = nullptr;
        qsizetype size = -1;
        uint64_t version = 0;
        bool holdsText = false;
    };
    std::array<Check, 4> checks_{};
    size_t next_ = 0;
};
