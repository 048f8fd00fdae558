// The network hot paths: a typical message built and read, frames cut from
// one receive buffer, and a dispatch pass of small messages.

#include <benchmark/benchmark.h>

#include <string>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "engine/objects/Clock.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "net/CNetClient.h"
#include "net/CNetConnection.h"
#include "net/CNetProtocol.h"
#include "net/CPacketCodec.h"

namespace {

std::string Frame(std::string_view payload) {
    std::string frame(reinterpret_cast<const char*>(CNetProtocol::Current().incomingMark.data()), 2);
    CPacketCodec::AppendUInt16(frame, static_cast<std::uint16_t>(payload.size()));
    frame.append(payload);
    return frame;
}

// 40 fields: 10 each of u16, int32, u32 and byte.
void BM_Codec40Fields(benchmark::State& state) {
    for (auto _ : state) {
        std::string m;
        m.reserve(128);
        m.push_back(3);
        m.push_back(86);
        for (int i = 0; i < 10; ++i) {
            CPacketCodec::AppendUInt16(m, static_cast<std::uint16_t>(i));
            CPacketCodec::AppendInt32(m, -i);
            CPacketCodec::AppendUInt32(m, static_cast<std::uint32_t>(i) * 1000u);
            m.push_back(static_cast<char>(i));
        }
        std::int32_t pos = 2;
        std::int64_t sum = 0;
        for (int i = 0; i < 10; ++i) {
            sum += CPacketCodec::ReadUInt16(m, pos);
            sum += CPacketCodec::ReadInt32(m, pos);
            sum += CPacketCodec::ReadUInt32(m, pos);
            sum += CPacketCodec::ReadByte(m, pos);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_Codec40Fields);

void BM_CutFrames10000(benchmark::State& state) {
    std::string buffer;
    for (int i = 0; i < 10000; ++i) buffer += Frame("\x03\x6b\x01\x02\x03\x04");
    for (auto _ : state) {
        CNetClient client(false);
        client.AcceptReceived(buffer);
        benchmark::DoNotOptimize(client.QueuedMessageCount());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_CutFrames10000)->Unit(benchmark::kMillisecond);

// As in the client: the main controller's start-up puts the connection on
// its object, and the network log switch is read through it per message.
void BM_DispatchPass9999(benchmark::State& state) {
    AppGlobals::Clear();
    CScreenLogger::SetConsoleEnabled(false);
    engine::ManualClock clock;
    engine::World world(clock);
    auto* mc = engine::GameObject::Create("Main")->AddComponent<CMainController>();
    world.Step();
    auto* connection = mc->GetComponent<CNetConnection>();
    if (!connection) {
        state.SkipWithError("the main controller made no connection");
        return;
    }
    std::string buffer;
    for (int i = 0; i < 9999; ++i) buffer += Frame("\x03\x54");  // module 3 command 84: dropped by design
    // The first calls only start the dispatch clock.
    for (int i = 0; i < 2; ++i) {
        clock.Advance(1.0);
        world.Step();
        AppGlobals::SampleGameClock();
        connection->ProcessNetMessages();
    }
    clock.Advance(1.0);
    world.Step();
    AppGlobals::SampleGameClock();
    for (auto _ : state) {
        state.PauseTiming();
        connection->GetClient()->AcceptReceived(buffer);
        state.ResumeTiming();
        connection->ProcessNetMessages();
    }
    state.SetItemsProcessed(state.iterations() * 9999);
    AppGlobals::Clear();
}
BENCHMARK(BM_DispatchPass9999)->Unit(benchmark::kMillisecond);

}  // namespace
