// The reminder scheduler that delivers nothing and the sample data writer
// whose save and load routines keep nothing.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Application.h"
#include "platform/CReminderScheduler.h"
#include "platform/CSampleDataWriter.h"
#include "support/WorldFixture.h"

class SampleDataWriterTest : public testing_support::WorldFixture {};

TEST(ReminderSchedulerTest, EveryRequestAnswersThatNoReminderWasMade) {
    struct TCase {
        const char *title, *text;
        std::int64_t delay;
        std::int32_t id;
    };
    const TCase cases[] = {{"", "", 0, 0}, {"Title", "Text", 3600, 99991}, {"a", "b", -5, 99992}};
    for (const TCase& c : cases) EXPECT_EQ(CReminderScheduler::Schedule(c.title, c.text, c.delay, c.id), -1);
}

TEST_F(SampleDataWriterTest, TheSampleHoldsTwoGroupsAndNothingIsWrittenOrLoaded) {
    const CSampleDataWriter::ValueList values = CSampleDataWriter::BuildValueSample();
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].id, 10000);
    ASSERT_EQ(values[0].items.size(), 1u);
    EXPECT_EQ(values[0].items[0].sizeA, 10);
    EXPECT_EQ(values[1].id, 10001);
    ASSERT_EQ(values[1].items.size(), 2u);
    EXPECT_EQ(values[1].items[1].kind, 2);
    EXPECT_EQ(values[1].items[1].sizeB, 30);
    const CSampleDataWriter::ObjectList objects = CSampleDataWriter::BuildObjectSample();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[1]->items.size(), 2u);
    EXPECT_EQ(objects[1]->items[0]->name, values[1].items[0].name);

    const std::filesystem::path folder = dataDir.path();
    engine::Application::Configure(folder.string(), folder.string(), folder.string());
    const auto before = std::distance(std::filesystem::directory_iterator(folder), {});
    auto& writer = *engine::GameObject::Create("Writer")->AddComponent<CSampleDataWriter>();
    const CSampleDataWriter::TLoads loads = writer.WriteValueSample();
    EXPECT_FALSE(loads.first.has_value());
    EXPECT_FALSE(loads.second.has_value());
    EXPECT_TRUE(loads.secondLoaded);
    // The object form loads a second time only after a first list with an entry.
    const CSampleDataWriter::TObjectLoads objectLoads = writer.WriteObjectSample();
    EXPECT_FALSE(objectLoads.first.has_value());
    EXPECT_FALSE(objectLoads.secondLoaded);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), before);
}
