/*
 * Builds three sample records in two groups, as plain values and as shared objects, and runs each
 * form through a save and up to two loads. The static builders supply the data, and the write
 * methods hand it to DataFiles and return what came back. Saving takes a full path under the data
 * path, loading only a bare name.
 */
#include "platform/CSampleDataWriter.h"

#include "engine/platform/Application.h"
#include "services/DataFiles.h"

ENGINE_REGISTER(CSampleDataWriter);

CSampleDataWriter::ValueList CSampleDataWriter::BuildValueSample() {
    ValueList groups;
    groups.push_back({10000, {{1, std::string(kFirstName), 10, 10}}});
    groups.push_back({10001, {{1, std::string(kSecondName), 20, 20}, {2, std::string(kThirdName), 30, 30}}});
    return groups;
}

CSampleDataWriter::ObjectList CSampleDataWriter::BuildObjectSample() {
    ObjectList groups;
    auto first = std::make_shared<TSampleGroupObject>();
    first->id = 10000;
    first->items.push_back(std::make_shared<TSampleItem>(TSampleItem{1, std::string(kFirstName), 10, 10}));
    groups.push_back(first);
    auto second = std::make_shared<TSampleGroupObject>();
    second->id = 10001;
    second->items.push_back(std::make_shared<TSampleItem>(TSampleItem{1, std::string(kSecondName), 20, 20}));
    second->items.push_back(std::make_shared<TSampleItem>(TSampleItem{2, std::string(kThirdName), 30, 30}));
    groups.push_back(second);
    return groups;
}

CSampleDataWriter::TLoads CSampleDataWriter::WriteValueSample() {
    const ValueList groups = BuildValueSample();
    DataFiles::SaveDataFile(engine::Application::dataPath() + std::string(kValueFile), groups);
    TLoads loads;
    DataFiles::LoadDataFile(kValueLoadName, loads.first);
    DataFiles::LoadDataFile(kValueLoadName, loads.second);
    // Set without looking at either result, so here it says only that the second load was
    // attempted.
    loads.secondLoaded = true;
    return loads;
}

CSampleDataWriter::TObjectLoads CSampleDataWriter::WriteObjectSample() {
    const ObjectList groups = BuildObjectSample();
    DataFiles::SaveDataFile(engine::Application::dataPath() + std::string(kObjectFile), groups);
    TObjectLoads loads;
    DataFiles::LoadDataFile(kObjectLoadName, loads.first);
    // The tests go from optional to list to first element because each one makes the next valid.
    // If one fails, second stays empty and secondLoaded stays false.
    if (loads.first && !loads.first->empty() && loads.first->front()) {
        DataFiles::LoadDataFile(kObjectLoadName, loads.second);
        loads.secondLoaded = true;
    }
    return loads;
}
