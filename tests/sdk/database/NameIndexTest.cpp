#include "sdk/database/OdDbNameIndex.h"

#include <gtest/gtest.h>

#include <QString>

#include <map>
#include <random>
#include <set>

namespace {

QString folded(QStringView name)
{
    OdDbNameIndex::Folded units;
    OdDbNameIndex::fold(name, units);
    return QString(reinterpret_cast<const QChar*>(units.data()), units.size());
}

TEST(NameIndex, FoldsEveryCharacterAsQtFoldsItsCase)
{
    // Every code point, in runs long enough to take the fold off the stack, with lone surrogates at each run's ends.
    int differing = 0;
    for (char32_t first = 0; first <= 0x10FFFF; first += 1024) {
        QString run = QChar(0xDC00);
        for (char32_t point = first; point < first + 1024; ++point)
            run += QString::fromUcs4(&point, 1);
        run += QChar(0xD800);
        differing += folded(run) != run.toCaseFolded();
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(folded(u"Wände ΣΑΣ STRASSE 𐐀"), QStringView(u"wände σασ strasse 𐐨").toString());
}

/// Names that collide in case and share stems, so that runs of buckets form and are broken by removals; some have a
/// single character.
QString nameFor(int index)
{
    if (index % 11 == 0)
        return QChar(u'A' + index % 26);
    const QString name = QStringLiteral("Layer %1").arg(index % 700);
    return index % 3 == 0 ? name.toUpper() : name;
}

std::set<std::uint32_t> numbersUnder(const OdDbNameIndex& index, const QString& name)
{
    std::set<std::uint32_t> numbers;
    index.forEachUnder(name, [&](std::uint32_t number) { EXPECT_TRUE(numbers.insert(number).second); });
    return numbers;
}

TEST(NameIndex, FindsTheNumbersUnderANameAndTheirWordsAsAMapWouldThroughRenamesAndRemovals)
{
    OdDbNameIndex index;
    std::map<std::uint32_t, QString> keyByNumber;
    // A word that differs from step to step, so that one kept from an earlier name shows.
    std::map<std::uint32_t, std::uintptr_t> wordByNumber;
    std::mt19937 random(28);
    int wrong = 0;
    for (int step = 0; step < 40'000; ++step) {
        const auto number = static_cast<std::uint32_t>(random() % 3000);
        // Now and then a number loses its name, as an entry that is removed.
        const QString name = random() % 5 == 0 ? QString() : nameFor(static_cast<int>(random() % 5000));
        const auto word = static_cast<std::uintptr_t>(step) * 0x10001u + 1;
        index.assign(number, name, word);
        keyByNumber[number] = name.toCaseFolded();
        wordByNumber[number] = word;

        if (step % 4000 != 3999)
            continue;
        std::map<QString, std::set<std::uint32_t>> expected;
        for (const auto& [each, key] : keyByNumber) {
            if (!key.isEmpty())
                expected[key].insert(each);
        }
        for (int probe = 0; probe < 700; ++probe) {
            const QString asked = nameFor(probe).toLower();
            const auto found = expected.find(asked.toCaseFolded());
            wrong +=
                numbersUnder(index, asked) != (found == expected.end() ? std::set<std::uint32_t>() : found->second);
            const std::optional<OdDbNameIndex::Found> withWord = index.findWithWord(asked);
            wrong += withWord.has_value() != (found != expected.end());
            if (withWord)
                wrong += !found->second.contains(withWord->number) || wordByNumber[withWord->number] != withWord->word;
        }
        std::size_t named = 0;
        for (const auto& [key, numbers] : expected)
            named += numbers.size();
        wrong += index.size() != named;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_FALSE(index.contains(QStringLiteral("Layer 700")));
    EXPECT_FALSE(index.contains(QString()));

    index.clear();
    EXPECT_EQ(index.size(), 0u);
    EXPECT_FALSE(index.contains(nameFor(1)));
}

} // namespace
