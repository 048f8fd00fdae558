// The network hot paths: a typical message built and read, frames cut from
// one receive buffer, and a dispatch pass of small messages.

#include <benchmark/benchmark.h>

#include <deque>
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
#include "BenchContent.h"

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

// The floor of a dispatch pass: the same payloads popped from a deque of
// strings and their first two bytes read, as a pass must at the least.
struct TDequeFloor {
    std::deque<std::string> queue;
    std::int64_t sum = 0;
    void Fill(const std::deque<std::string>& payloads) { queue = payloads; }
    [[gnu::noinline]] void Pass() {
        while (!queue.empty()) {
            const std::string payload = std::move(queue.front());
            queue.pop_front();
            sum += static_cast<std::uint8_t>(payload[0]) + static_cast<std::uint8_t>(payload[1]);
        }
        benchmark::DoNotOptimize(sum);
    }
};

// As in the client: the main controller's start-up puts the connection on
// its object, and the network log switch is read through it per message.
// Each iteration is one pass over 9,999 copies of `payload`, timed in the
// thread's CPU time beside the deque floor over the same payloads:
// `floor_ms` and `x_floor` give it.
void DispatchPass(benchmark::State& state, std::string_view payload) {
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
    constexpr int kMessages = CNetConnection::kMaxMessagesPerPass;
    std::string buffer;
    std::deque<std::string> payloads;
    for (int i = 0; i < kMessages; ++i) {
        buffer += Frame(payload);
        payloads.emplace_back(payload);
    }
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
    TDequeFloor floor;
    double ours = 0, floorTime = 0;
    for (auto _ : state) {
        connection->GetClient()->AcceptReceived(buffer);
        floor.Fill(payloads);
        const double t0 = bench_support::ThreadSeconds();
        connection->ProcessNetMessages();
        const double t1 = bench_support::ThreadSeconds();
        floor.Pass();
        const double t2 = bench_support::ThreadSeconds();
        ours += t1 - t0;
        floorTime += t2 - t1;
        state.SetIterationTime(t1 - t0);
        if (connection->GetClient()->QueuedMessageCount() != 0) state.SkipWithError("messages left queued");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["msgs_per_s"] = ours > 0 ? n * kMessages / ours : 0.0;
    state.counters["floor_ms"] = floorTime / n * 1e3;
    state.counters["x_floor"] = floorTime > 0 ? ours / floorTime : 0.0;
    state.SetItemsProcessed(state.iterations() * kMessages);
    AppGlobals::Clear();
}

// Module 3 command 84: dropped by design.
void BM_DispatchPass9999(benchmark::State& state) { DispatchPass(state, "\x03\x54"); }
BENCHMARK(BM_DispatchPass9999)->UseManualTime()->Unit(benchmark::kMillisecond);

// Handled messages: the heartbeat answer (module 36 command 2).
void BM_DispatchHeartbeatAnswers9999(benchmark::State& state) {
    const char answer[] = {static_cast<char>(CNetProtocol::kModuleHeartbeat),
                           static_cast<char>(CNetProtocol::kCommandHeartbeat)};
    DispatchPass(state, std::string_view(answer, 2));
}
BENCHMARK(BM_DispatchHeartbeatAnswers9999)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
