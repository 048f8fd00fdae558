// The event files: a table text installs sorted without its id-0 rows, a
// one-row text holds one object, and a download that fails or does not
// parse keeps the list that was there.

#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <fstream>
#include <functional>

#include "engine/objects/GameObject.h"
#include "engine/io/WWW.h"
#include "engine/platform/Application.h"
#include "events/CEventManager.h"
#include "../core/CoreFixture.h"

namespace {

// Makes the main controller first, then the manager on its own named object, and runs one frame so
// that the component has started before a test body uses it. The manager pointer is borrowed, as
// the component belongs to its game object.
class EventFilesTest : public CoreFixture {
protected:
    void SetUp() override {
        MakeMainController();
        manager = engine::GameObject::Create(std::string(CEventManager::kObjectName))->AddComponent<CEventManager>();
        Frame();
    }

    // Frames with the web requests pumped as the frame loop does, until
    // `done` holds or a deadline passes.
    bool FramesUntil(const std::function<bool()>& done) {
        // The limit is real time on a clock that cannot be set back, not a number of frames,
        // because a request may need a varying number of them. The condition is first asked after
        // one pump and one frame, so it is never answered from the state before the call.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until) {
            engine::WWW::PumpAll();
            Frame();
            if (done()) return true;
        }
        return false;
    }

    // Keeps the order of the manager's list, so comparing the result checks the sorting as well as
    // the contents.
    std::vector<std::int32_t> Ids() const {
        std::vector<std::int32_t> ids;
        for (const TEventContent& e : manager->GetEvents()) ids.push_back(e.Id);
        return ids;
    }

    // Binary mode keeps each newline a single byte on every platform. The stream is a temporary
    // that closes at the end of its statement, so the file is complete when the path is returned.
    // Folders are not made here: a name such as events/spring.txt needs its folder first.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const std::filesystem::path file = dataDir.path() / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    // The first line is the row count, the rest the JSON rows. Of the ids 30, 0, 10, -3 and 20,
    // the zero and the negative one are dropped and the others sorted, which leaves 10, 20, 30.
    static constexpr const char* kUnsorted = R"(5
[{"Id":30,"ConditionNo":2,"Text1":"c"},{"Id":0,"Text1":"zero"},{"Id":10,"Action1No":4},
 {"Id":-3},{"Id":20,"Next1":30}])";

    CEventManager* manager = nullptr;
};

TEST_F(EventFilesTest, ADataFolderFileInstallsSortedWithoutIdZeroRows) {
    const std::filesystem::path folder = dataDir.path();
    // Configure takes all three paths at once, so all three are read beforehand: two are passed
    // back unchanged and the whole set is needed for the restore.
    const std::string before[] = {engine::Application::dataPath(), engine::Application::persistentDataPath(),
                                  engine::Application::streamingAssetsPath()};
    engine::Application::Configure(before[0], folder.string(), before[2]);
    // Puts the paths back even when an ASSERT leaves the test early. It points into the array
    // above, which is declared first and therefore destroyed after it.
    struct Restore {
        const std::string* paths;
        ~Restore() { engine::Application::Configure(paths[0], paths[1], paths[2]); }
    } restore{before};
    Write(std::string(CEventManager::kEventFileName), kUnsorted);
    ASSERT_TRUE(manager->LoadEventFile(1));
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{10, 20, 30}));
    TEventContent e;
    ASSERT_TRUE(manager->FindEvent(30, e));
    EXPECT_EQ(e.ConditionNo, 2);
    EXPECT_EQ(e.Text1, "c");
    ASSERT_TRUE(manager->FindEvent(10, e));
    EXPECT_EQ(e.Action1No, 4);

    // A count of 1 is one object, not an array of one.
    Write(std::string(CEventManager::kEventFileName), "1\n{\"Id\":7,\"Text2\":\"only\"}");
    ASSERT_TRUE(manager->LoadEventFile(1));
    // The ids 10, 20 and 30 are gone: a load replaces the list and does not merge into it.
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{7}));

    // A missing file answers false and leaves the list alone.
    std::filesystem::remove(folder / CEventManager::kEventFileName);
    EXPECT_FALSE(manager->LoadEventFile(1));
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{7}));
}

TEST_F(EventFilesTest, ADownloadReplacesTheListOnlyWithRowsThatParsed) {
    std::vector<TEventContent> current(2);
    current[0].Id = 1;
    current[1].Id = 2;
    manager->InstallEvents(2, &current);

    struct Case {
        const char* what;
        std::string text;
        std::vector<std::int32_t> ids;
    };
    // The cases share one manager, so their order matters. The three failing texts must come first
    // to find ids 1 and 2 still installed; the good text then replaces them, and the last one
    // parses but leaves no usable row, which empties the list.
    const Case cases[] = {
        {"a failed request's empty text", "", {1, 2}},
        {"a count line that is no number", "many\n[{\"Id\":5}]", {1, 2}},
        {"a body that is no JSON", "2\n[{\"Id\":5},", {1, 2}},
        {"a list of rows", kUnsorted, {10, 20, 30}},
        {"only id-0 rows", "1\n{\"Id\":0}", {}},
    };
    for (const Case& c : cases) {
        manager->OnEventTextDownloaded(c.text);
        EXPECT_EQ(Ids(), c.ids) << c.what;
    }
    // An empty list that was installed still counts as a list, unlike a manager that never
    // received one.
    EXPECT_TRUE(manager->HasEventList());
}

TEST_F(EventFilesTest, TheDownloadRoutineFetchesTheAddressAndKeepsTheListWhenItFails) {
    // A file address lets the request run without a server. The closing slash is needed because
    // the addresses are formed by appending directly to this base.
    manager->downloadBase = "file://" + dataDir.path().string() + "/";
    EXPECT_EQ(manager->EventFileAddress("spring"), manager->downloadBase + "events/spring.txt");
    EXPECT_EQ(manager->BindingFileAddress("spring"), manager->downloadBase + "spring.txt");
    std::filesystem::create_directories(dataDir.path() / "events");
    Write("events/spring.txt", kUnsorted);
    manager->DownloadEventFile("spring");
    // Works as a wait only because the list is still empty at this point.
    EXPECT_TRUE(FramesUntil([&] { return !manager->GetEvents().empty(); }));
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{10, 20, 30}));

    manager->DownloadEventFile("missing");
    // A failed download does not change the list, so the log line is the only thing here that
    // shows the request has ended. Waiting for a filled list would succeed at once.
    EXPECT_TRUE(FramesUntil([&] { return HasLine("event list kept"); }));
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{10, 20, 30}));
    EXPECT_TRUE(HasLine("event list kept"));
}

// A binding is looked up by its object name followed directly by its parent name, so Ok under Box
// is OkBox. Key 3 has no object name and is dropped. Keys 9 and 1 both give OkBox; after sorting,
// key 1 comes first and its event 10 is the one found.
TEST_F(EventFilesTest, BindingRowsInstallSortedByKeyWithTheFirstRowOfAKeyIndexed) {
    const std::string text = R"(4
[{"Key":9,"ObjectName":"Ok","ParentName":"Box","EventId":90},
 {"Key":3,"ObjectName":"","ParentName":"Box","EventId":30},
 {"Key":1,"ObjectName":"Ok","ParentName":"Box","EventId":10},
 {"Key":5,"ObjectName":"Cancel","ParentName":"Box","EventId":50}])";
    manager->OnBindingTextDownloaded(text);
    std::vector<std::int32_t> keys;
    for (const TUiBindingRow& row : manager->GetBindingRows()) keys.push_back(row.Key);
    EXPECT_EQ(keys, (std::vector<std::int32_t>{1, 5, 9}));
    const std::int32_t at = manager->IndexOfBinding("OkBox");
    // Stops the test on a miss, since -1 cast to an unsigned index would read far outside the
    // rows.
    ASSERT_GE(at, 0);
    EXPECT_EQ(manager->GetBindingRows()[static_cast<std::size_t>(at)].EventId, 10);
    EXPECT_EQ(manager->IndexOfBinding("CancelBox"), 1);
    // The dropped row with the empty object name would have answered to exactly this name.
    EXPECT_EQ(manager->IndexOfBinding("Box"), -1);
    // A failed download keeps them.
    manager->OnBindingTextDownloaded("");
    EXPECT_EQ(manager->GetBindingRows().size(), 3u);
}

}  // namespace
