#pragma once

#include <cstddef>

/// Finds where a line of formatted text ends when it is wrapped. Whoever lays out text places the things on the line
/// one after the other through it, so that a note breaks in the same place wherever it is shown or edited.
///
/// A line may break after a blank or before a tab, and before and after a character that needs no blank to be broken
/// at, but only before something that is not blank, or before a tab, and only once something that is not blank stands
/// on it: a line never holds nothing but blanks. A thing sticks
/// out when its ink reaches past the limit; blanks and tabs never do. A word wider than the line stays whole until a
/// later place to break, unless the line may break within words.
class OdTextLineBreaker {
public:
    struct Item {
        /// Its advance.
        double width = 0;
        /// How far its ink reaches from where it begins; only things that are not blank are tested by it.
        double reach = 0;
        /// A blank, a tab or the end of a paragraph.
        bool isBlank = false;
        /// The line may break before it whatever stands before it: a tab, or a character that needs no blank.
        bool breaksBefore = false;
        /// The line may break after it: a blank, or a character that needs no blank.
        bool breaksAfter = false;
    };

    /// A line that begins at `start` and whose ink may reach `limit`, for text of the height given, which sets the
    /// rounding that is allowed.
    OdTextLineBreaker(double start, double limit, double textHeight);

    /// Where the next thing begins.
    double pen() const { return m_pen; }

    /// Places the next thing where the last one ended. Returns false when the line is to end before a thing that
    /// this one follows or is: `taken()` then tells how many of those placed stay on it, and the rest begin the
    /// next line.
    bool place(const Item& item);

    /// How many things the line holds once `place` has refused one.
    std::size_t taken() const { return m_break; }

    /// In a table cell a word wider than the cell is broken before the character that sticks out; the line keeps
    /// one at least.
    void breakWithinWords() { m_withinWords = true; }

private:
    double m_pen = 0;
    double m_limit = 0;
    std::size_t m_placed = 0;
    std::size_t m_break = 0;
    bool m_hasText = false;
    bool m_previousBreaksAfter = false;
    bool m_withinWords = false;
};
