/*
 * Checks that CLuPerDocument finds the newest living object of one kind for one document.
 * Construction enters an object for its document and destruction takes it out again, so scopes
 * decide what Of returns. Speaker and Listener stand for two kinds.
 */
#include "core/state/LuPerDocument.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuSystemServices.h"
#include "support/kernel/DocumentTest.h"

namespace {

class Speaker : public CLuPerDocument<Speaker> {
public:
    explicit Speaker(const CLuDocument* document) : CLuPerDocument(document) {}
    virtual ~Speaker() = default;
    virtual int word() const { return 1; }
};

class Listener : public CLuPerDocument<Listener> {
public:
    explicit Listener(const CLuDocument* document) : CLuPerDocument(document) {}
    virtual ~Listener() = default;
    virtual int ear() const { return 1; }
};

/// One object that is both kinds for its document, as dynamic input is for the cursor.
class Both final : public Listener, public Speaker {
public:
    explicit Both(const CLuDocument* document) : Listener(document), Speaker(document) {}
    int word() const override { return 2; }
    int ear() const override { return 3; }
};

class PerDocument : public DocumentTest {
protected:
    // A second document, to show that an object made for one does not answer for the other.
    CLuDocument* const other = GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create());
};

TEST_F(PerDocument, TheNewestOfADocumentAnswersAndTheOlderOneAgainOnceItHasGone)
{
    EXPECT_EQ(Speaker::Of(document.get()), nullptr);
    Speaker first(document.get());
    const Speaker elsewhere(other);
    {
        // Hides first only inside this block. Its end must uncover first again, which one
        // overwritten slot per document could not do.
        Speaker second(document.get());
        EXPECT_EQ(Speaker::Of(document.get()), &second);
        EXPECT_EQ(Speaker::Of(other), &elsewhere);
    }
    EXPECT_EQ(Speaker::Of(document.get()), &first);
    EXPECT_EQ(Listener::Of(document.get()), nullptr);

    // A null document is accepted but enters nothing, so the lookup stays null while nowhere is
    // alive.
    const Speaker nowhere(nullptr);
    EXPECT_EQ(Speaker::Of(nullptr), nullptr);
}

TEST_F(PerDocument, AnObjectOfTwoKindsAnswersAsEach)
{
    const Both both(document.get());
    ASSERT_NE(Speaker::Of(document.get()), nullptr);
    ASSERT_NE(Listener::Of(document.get()), nullptr);
    // The bases return 1, so 2 and 3 prove that both lookups reach the overrides.
    EXPECT_EQ(Speaker::Of(document.get())->word(), 2);
    EXPECT_EQ(Listener::Of(document.get())->ear(), 3);
    EXPECT_EQ(Speaker::Of(other), nullptr);
}

} // namespace
