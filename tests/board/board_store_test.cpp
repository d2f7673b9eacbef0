// Both stores through one table of cases: what one keeps and ranks, the other
// must too. PostgreSQL runs on a throw-away server this program starts.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "board/board_store.h"
#include "support/postgres/postgres_cluster.h"

namespace {

// One server for the whole program, started by the first test that wants it.
PostgresCluster& cluster() {
    static std::unique_ptr<PostgresCluster> server;
    if (!server) {
        server = std::make_unique<PostgresCluster>();
        std::printf("PostgreSQL started in %.2f s\n", server->startSeconds());
    }
    return *server;
}

NewRun runOf(const std::string& player, uint32_t circuit, uint32_t raceMs, const std::string& key) {
    NewRun run;
    run.player = player;
    run.circuit = circuit;
    run.raceMs = raceMs;
    run.lapMs[0] = raceMs / 3;
    run.lapMs[1] = raceMs / 3;
    run.lapMs[2] = raceMs - 2 * (raceMs / 3);
    run.controlsKey = key;
    run.gameVersion = "1.0.0";
    run.replay = "ZXR\0" + key;
    run.submitted = "2026-12-09T14:03:07Z";
    return run;
}

class BoardStoreTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "sqlite") {
            std::string name = "zentrix-board-" + std::to_string(getpid()) + "-" +
                               testing::UnitTest::GetInstance()->current_test_info()->name();
            std::replace(name.begin(), name.end(), '/', '_');
            folder_ = (std::filesystem::temp_directory_path() / name).string();
            std::filesystem::remove_all(folder_);
            std::filesystem::create_directories(folder_);
            database_ = "sqlite:" + folder_ + "/board.db";
        } else {
            try {
                database_ = cluster().createDatabase();
            } catch (const std::exception& error) {
                FAIL() << error.what();
            }
        }
        store_ = openBoardStore(database_);
        ASSERT_EQ(store_->kind(), GetParam());
    }
    void TearDown() override {
        store_.reset();
        if (!folder_.empty()) {
            std::filesystem::remove_all(folder_);
        }
    }

    // Adds a run that must be kept; the run's id.
    int64_t keep(const std::string& player, uint32_t circuit, uint32_t raceMs,
                 const std::string& key) {
        const AddOutcome outcome =
            store_->addRun(runOf(player, circuit, raceMs, key), "hash-" + player, "hash-" + player);
        EXPECT_EQ(outcome.status, AddStatus::Added) << player << " " << key;
        return outcome.run;
    }

    std::string folder_;
    std::string database_;
    std::unique_ptr<BoardStore> store_;
};

TEST_P(BoardStoreTest, NamesAreClaimedOnceAndNeedTheirToken) {
    const struct {
        const char* player;
        const char* token;
        const char* newToken;
        AddStatus status;
        bool claimed;
    } steps[] = {
        {"ada", "", "a1", AddStatus::Added, true},  // a free name is the first sender's
        {"ada", "", "b1", AddStatus::NoToken, false},
        {"ada", "b1", "b1", AddStatus::WrongToken, false},
        {"ada", "A1", "a1", AddStatus::WrongToken, false},  // hashes compared exactly
        {"ada", "a1", "zz", AddStatus::Added, false},
        {"bo", "a1", "b2", AddStatus::Added,
         true},  // a token for another name claims nothing there
        {"bo", "b2", "", AddStatus::Added, false},
        {"Ada", "", "c3", AddStatus::Added, true},  // names differ by case
    };
    int key = 0;
    for (const auto& step : steps) {
        const AddOutcome outcome =
            store_->addRun(runOf(step.player, 7, 60000 - key, "k" + std::to_string(key)),
                           step.token, step.newToken);
        ++key;
        EXPECT_EQ(outcome.status, step.status) << step.player << " with " << step.token;
        EXPECT_EQ(outcome.claimedName, step.claimed) << step.player << " with " << step.token;
        EXPECT_EQ(outcome.run != 0, step.status == AddStatus::Added) << step.player;
    }
    EXPECT_EQ(store_->board(7, 10, 0).total, 3u);
    EXPECT_EQ(store_->playerBests("ada").size(), 1u);
}

TEST_P(BoardStoreTest, ControlsAreKeptOncePerCircuitAndAClashClaimsNothing) {
    const int64_t first = keep("ada", 3, 50000, "same");
    const struct {
        const char* player;
        const char* token;
        uint32_t circuit;
        AddStatus status;
    } steps[] = {
        {"ada", "hash-ada", 3, AddStatus::Duplicate},  // the same name again
        {"cy", "", 3, AddStatus::Duplicate},           // another, and a free, name
        {"ada", "hash-ada", 4, AddStatus::Added},      // another circuit
        {"cy", "", 4, AddStatus::Duplicate},
    };
    for (const auto& step : steps) {
        const AddOutcome outcome =
            store_->addRun(runOf(step.player, step.circuit, 40000, "same"), step.token, "cy-hash");
        EXPECT_EQ(outcome.status, step.status) << step.player << " on " << step.circuit;
        EXPECT_FALSE(outcome.claimedName) << step.player;
    }
    // The clashes left cy free, and ada's first run where it was.
    const AddOutcome claim = store_->addRun(runOf("cy", 3, 55000, "new"), "", "cy-own");
    EXPECT_EQ(claim.status, AddStatus::Added);
    EXPECT_TRUE(claim.claimedName);
    EXPECT_EQ(store_->addRun(runOf("cy", 3, 54000, "newer"), "cy-hash", "").status,
              AddStatus::WrongToken);
    const BoardPage page = store_->board(3, 10, 0);
    ASSERT_EQ(page.entries.size(), 2u);
    EXPECT_EQ(page.entries[0].run, first);
    EXPECT_EQ(page.entries[0].raceMs, 50000u);
    EXPECT_EQ(store_->mostRaced(10).front().runs, 2u);
}

TEST_P(BoardStoreTest, TheBoardRanksEachPlayersBestWithTiesToTheEarlierRun) {
    const uint32_t circuit = 4294967295u;  // the widest circuit number
    const int64_t dee = keep("dee", circuit, 61000, "d1");
    const int64_t al = keep("al", circuit, 60000, "a1");
    const int64_t bea = keep("bea", circuit, 61000, "b1");  // ties dee, sent later
    keep("cat", circuit, 70000, "c1");
    keep("al", circuit, 65000, "a2");  // slower: not al's best
    const int64_t cat = keep("cat", circuit, 59000, "c2");
    keep("eve", circuit - 1, 1000, "e1");  // another circuit

    const struct {
        uint32_t limit, offset;
        std::vector<int64_t> runs;
    } pages[] = {
        {10, 0, {cat, al, dee, bea}},
        {2, 0, {cat, al}},
        {2, 1, {al, dee}},
        {2, 3, {bea}},
        {5, 4, {}},
        {0, 0, {}},
    };
    for (const auto& expected : pages) {
        const BoardPage page = store_->board(circuit, expected.limit, expected.offset);
        EXPECT_EQ(page.total, 4u);
        std::vector<int64_t> runs;
        for (size_t i = 0; i < page.entries.size(); ++i) {
            runs.push_back(page.entries[i].run);
            EXPECT_EQ(page.entries[i].rank, expected.offset + 1 + i);
            EXPECT_EQ(page.entries[i].circuit, circuit);
        }
        EXPECT_EQ(runs, expected.runs) << expected.limit << " from " << expected.offset;
    }
    const BoardEntry top = store_->board(circuit, 1, 0).entries.at(0);
    EXPECT_EQ(top.player, "cat");
    EXPECT_EQ(top.raceMs, 59000u);
    EXPECT_EQ(top.lapMs[0] + top.lapMs[1] + top.lapMs[2], 59000u);
    EXPECT_EQ(top.gameVersion, "1.0.0");
    EXPECT_EQ(top.submitted, "2026-12-09T14:03:07Z");
    EXPECT_EQ(store_->board(12345, 10, 0).total, 0u);
    EXPECT_TRUE(store_->board(12345, 10, 0).entries.empty());
}

TEST_P(BoardStoreTest, APersonalBestOnlyWhenStrictlyFaster) {
    const struct {
        uint32_t raceMs;
        bool best;
        uint32_t rank;
    } runs[] = {
        {62000, true, 2},  // the first is a best, behind the rival
        {63000, false, 2}, {62000, false, 2}, {58000, true, 1}, {58000, false, 1},
    };
    keep("rival", 9, 60000, "rival");
    int key = 0;
    for (const auto& expected : runs) {
        const AddOutcome outcome = store_->addRun(
            runOf("me", 9, expected.raceMs, "m" + std::to_string(key++)), "hash-me", "hash-me");
        ASSERT_EQ(outcome.status, AddStatus::Added);
        EXPECT_EQ(outcome.personalBest, expected.best) << expected.raceMs;
        EXPECT_EQ(outcome.rank, expected.rank) << expected.raceMs;
    }
    const std::vector<BoardEntry> bests = store_->playerBests("me");
    ASSERT_EQ(bests.size(), 1u);
    EXPECT_EQ(bests[0].raceMs, 58000u);
    EXPECT_EQ(store_->board(9, 10, 0).total, 2u);
}

TEST_P(BoardStoreTest, PlayerBestsComeByCircuitWithTheirRanks) {
    keep("fox", 20, 50000, "f20");
    keep("gil", 20, 40000, "g20");
    keep("fox", 5, 30000, "f5");
    keep("fox", 5, 29000, "f5b");
    keep("gil", 5, 29000, "g5");  // ties fox's best, sent later
    keep("gil", 1000000, 1, "g1m");
    const std::vector<BoardEntry> fox = store_->playerBests("fox");
    ASSERT_EQ(fox.size(), 2u);
    EXPECT_EQ(fox[0].circuit, 5u);
    EXPECT_EQ(fox[0].raceMs, 29000u);
    EXPECT_EQ(fox[0].rank, 1u);
    EXPECT_EQ(fox[1].circuit, 20u);
    EXPECT_EQ(fox[1].rank, 2u);
    const std::vector<BoardEntry> gil = store_->playerBests("gil");
    ASSERT_EQ(gil.size(), 3u);
    EXPECT_EQ(gil[0].rank, 2u);
    EXPECT_EQ(gil[1].rank, 1u);
    EXPECT_EQ(gil[2].circuit, 1000000u);
    EXPECT_EQ(gil[2].player, "gil");
    EXPECT_TRUE(store_->playerBests("nobody").empty());
}

TEST_P(BoardStoreTest, MostRacedCountsEveryKeptRunTiesToTheLowerCircuit) {
    const std::map<uint32_t, int> runs = {{8, 2}, {3, 4}, {4000000000u, 4}, {1, 1}, {2, 2}};
    int key = 0;
    for (const auto& [circuit, count] : runs) {
        for (int i = 0; i < count; ++i) {
            keep("p" + std::to_string(i % 2), circuit, 40000 + key, std::to_string(key));
            ++key;
        }
    }
    const std::vector<RacedCircuit> top = store_->mostRaced(4);
    const std::vector<std::pair<uint32_t, uint32_t>> expected = {
        {3, 4}, {4000000000u, 4}, {2, 2}, {8, 2}};
    ASSERT_EQ(top.size(), expected.size());
    for (size_t i = 0; i < top.size(); ++i) {
        EXPECT_EQ(top[i].circuit, expected[i].first) << i;
        EXPECT_EQ(top[i].runs, expected[i].second) << i;
    }
    EXPECT_EQ(store_->mostRaced(100).size(), 5u);
}

TEST_P(BoardStoreTest, ThePilotsRunIsKeptReplacedAndRefusedAsAPlayers) {
    EXPECT_FALSE(store_->pilotRun(11).has_value());
    store_->keepPilotRun(11, {45000, "pilot-a"});
    store_->keepPilotRun(11, {44000, "pilot-b"});
    store_->keepPilotRun(4294967295u, {1, "edge"});
    const std::optional<PilotRun> pilot = store_->pilotRun(11);
    ASSERT_TRUE(pilot.has_value());
    EXPECT_EQ(pilot->raceMs, 44000u);
    EXPECT_EQ(pilot->controlsKey, "pilot-b");
    EXPECT_EQ(store_->pilotRun(4294967295u)->controlsKey, "edge");
    const AddOutcome copied = store_->addRun(runOf("copycat", 11, 44000, "pilot-b"), "", "h");
    EXPECT_EQ(copied.status, AddStatus::Duplicate);
    EXPECT_EQ(store_->addRun(runOf("copycat", 12, 44000, "pilot-b"), "", "h").status,
              AddStatus::Added);  // the pilot's controls on another circuit are another run
}

TEST_P(BoardStoreTest, ReplayBytesComeBackExactly) {
    std::string bytes;
    for (int i = 0; i < 3 * 256; ++i) {
        bytes.push_back(static_cast<char>(i % 256));  // NULs, high bytes, quotes, backslashes
    }
    NewRun run = runOf("rex", 1, 30000, "bytes");
    run.replay = bytes;
    const AddOutcome outcome = store_->addRun(run, "", "h");
    ASSERT_EQ(outcome.status, AddStatus::Added);
    EXPECT_EQ(store_->replayOf(outcome.run), bytes);
    run.replay.clear();
    run.controlsKey = "empty";
    EXPECT_EQ(store_->replayOf(store_->addRun(run, "h", "").run), "");
    EXPECT_FALSE(store_->replayOf(outcome.run + 100).has_value());
    EXPECT_FALSE(store_->replayOf(-1).has_value());
}

TEST_P(BoardStoreTest, HostileTextIsStoredAndReadBackExactly) {
    const std::vector<std::string> texts = {"'; DROP TABLE runs; --",
                                            "<script>alert(1)</script>",
                                            "O'Brien \"the\" \\fast\\",
                                            "$1 %s ?1 :name",
                                            "ünïcödé 速い",
                                            "robert'); DELETE FROM players;--"};
    int key = 0;
    for (const std::string& text : texts) {
        NewRun run = runOf(text, 2, 40000 + key, text + std::to_string(key));
        run.gameVersion = text;
        run.submitted = text;
        const AddOutcome outcome = store_->addRun(run, "", text);
        ASSERT_EQ(outcome.status, AddStatus::Added) << text;
        EXPECT_EQ(store_->addRun(run, text, text).status, AddStatus::Duplicate) << text;
        ++key;
    }
    const BoardPage page = store_->board(2, 100, 0);
    ASSERT_EQ(page.entries.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(page.entries[i].player, texts[i]);
        EXPECT_EQ(page.entries[i].gameVersion, texts[i]);
        EXPECT_EQ(page.entries[i].submitted, texts[i]);
        const std::vector<BoardEntry> bests = store_->playerBests(texts[i]);
        ASSERT_EQ(bests.size(), 1u) << texts[i];
        EXPECT_EQ(bests[0].rank, i + 1);
    }
    store_->keepPilotRun(2, {1, texts[0]});
    EXPECT_EQ(store_->pilotRun(2)->controlsKey, texts[0]);
    EXPECT_EQ(store_->mostRaced(1).at(0).runs, texts.size());  // the runs table is still there
}

// A NUL would cut a name short in one store and not the other: both refuse it.
TEST_P(BoardStoreTest, TextWithANulByteIsRefused) {
    const std::string nul("ada\0evil", 8);
    NewRun named = runOf(nul, 1, 1000, "k1");
    NewRun versioned = runOf("ada", 1, 1000, "k2");
    versioned.gameVersion = nul;
    EXPECT_THROW(store_->addRun(named, "", "h"), BoardStoreError);
    EXPECT_THROW(store_->addRun(versioned, "", "h"), BoardStoreError);
    EXPECT_THROW(store_->addRun(runOf("ada", 1, 1000, "k3"), "", nul), BoardStoreError);
    EXPECT_THROW(store_->playerBests(nul), BoardStoreError);
    EXPECT_EQ(store_->board(1, 10, 0).total, 0u);
    EXPECT_TRUE(store_->addRun(runOf("ada", 1, 1000, "k4"), "", "h").claimedName);
}

TEST_P(BoardStoreTest, ManySendersAtOnceLeaveOneOwnerPerNameAndAConsistentBoard) {
    constexpr int THREADS = 8;
    constexpr int RUNS = 25;
    std::vector<std::vector<AddOutcome>> outcomes(THREADS);
    std::vector<std::vector<NewRun>> sent(THREADS);
    std::atomic<int> ready{0};
    std::vector<std::thread> senders;
    for (int t = 0; t < THREADS; ++t) {
        senders.emplace_back([&, t] {
            ++ready;
            while (ready < THREADS) {
                std::this_thread::yield();
            }
            for (int i = 0; i < RUNS; ++i) {
                // Five names everyone races for; pairs of threads send the same controls.
                NewRun run = runOf("n" + std::to_string((i + t) % 5), i % 3,
                                   30000 + static_cast<uint32_t>((i * 7919 + t * 104729) % 5000),
                                   "k" + std::to_string(i) + "-" + std::to_string(t / 2));
                const std::string hash = "thread-" + std::to_string(t);
                try {
                    outcomes[t].push_back(store_->addRun(run, hash, hash));
                } catch (const BoardStoreError& error) {
                    ADD_FAILURE() << error.what();
                    outcomes[t].push_back(AddOutcome{AddStatus::NoToken});
                }
                sent[t].push_back(run);
            }
        });
    }
    for (std::thread& sender : senders) {
        sender.join();
    }

    std::map<std::string, int> claims;
    std::map<std::string, int> owner;
    std::map<std::pair<uint32_t, std::string>, uint32_t> bestOf;  // circuit, player: fastest
    std::set<std::pair<uint32_t, std::string>> keys;
    uint32_t added = 0;
    for (int t = 0; t < THREADS; ++t) {
        for (int i = 0; i < RUNS; ++i) {
            const AddOutcome& outcome = outcomes[t][i];
            const NewRun& run = sent[t][i];
            if (outcome.claimedName) {
                ++claims[run.player];
                owner[run.player] = t;
            }
            if (outcome.status == AddStatus::Added) {
                ++added;
                EXPECT_TRUE(keys.insert({run.circuit, run.controlsKey}).second) << run.controlsKey;
                const auto best = bestOf.try_emplace({run.circuit, run.player}, run.raceMs).first;
                best->second = std::min(best->second, run.raceMs);
            }
        }
    }
    for (int name = 0; name < 5; ++name) {
        EXPECT_EQ(claims["n" + std::to_string(name)], 1) << "n" << name;
    }
    // Only the owner's runs are kept; a clash with a pair's controls may meet anyone.
    for (int t = 0; t < THREADS; ++t) {
        for (int i = 0; i < RUNS; ++i) {
            const AddStatus status = outcomes[t][i].status;
            const bool owned = owner[sent[t][i].player] == t;
            EXPECT_TRUE(status == AddStatus::Duplicate ||
                        status == (owned ? AddStatus::Added : AddStatus::WrongToken))
                << t << " " << i;
        }
    }
    uint32_t kept = 0;
    for (const RacedCircuit& circuit : store_->mostRaced(10)) {
        kept += circuit.runs;
    }
    EXPECT_EQ(kept, added);
    for (uint32_t circuit = 0; circuit < 3; ++circuit) {
        const BoardPage page = store_->board(circuit, 100, 0);
        uint32_t players = 0;
        for (const auto& [where, best] : bestOf) {
            players += where.first == circuit;
        }
        EXPECT_EQ(page.total, players);
        ASSERT_EQ(page.entries.size(), players);
        for (size_t i = 0; i < page.entries.size(); ++i) {
            const BoardEntry& entry = page.entries[i];
            EXPECT_EQ(entry.raceMs, (bestOf[{circuit, entry.player}]));
            if (i > 0) {
                const BoardEntry& ahead = page.entries[i - 1];
                EXPECT_TRUE(ahead.raceMs < entry.raceMs ||
                            (ahead.raceMs == entry.raceMs && ahead.run < entry.run));
            }
            for (const BoardEntry& own : store_->playerBests(entry.player)) {
                if (own.circuit == circuit) {
                    EXPECT_EQ(own.rank, entry.rank);
                }
            }
        }
    }
}

// A run answered as kept is still there when the process is killed the next moment.
TEST_P(BoardStoreTest, AKeptRunSurvivesTheProcessKilled) {
    store_.reset();  // the child opens its own; nothing open is carried across the fork
    int answered[2];
    ASSERT_EQ(pipe(answered), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(answered[0]);
        try {
            std::unique_ptr<BoardStore> store = openBoardStore(database_);
            const AddOutcome outcome = store->addRun(runOf("kim", 6, 33333, "kept"), "", "h");
            const char status = outcome.status == AddStatus::Added ? 'y' : 'n';
            if (write(answered[1], &status, 1) == 1) {
                pause();  // killed here, the store still open
            }
        } catch (...) {
        }
        _exit(1);
    }
    close(answered[1]);
    char status = 0;
    EXPECT_EQ(read(answered[0], &status, 1), 1);
    close(answered[0]);
    kill(child, SIGKILL);
    int exit = 0;
    waitpid(child, &exit, 0);
    ASSERT_EQ(status, 'y');
    store_ = openBoardStore(database_);
    const BoardPage page = store_->board(6, 10, 0);
    ASSERT_EQ(page.entries.size(), 1u);
    EXPECT_EQ(page.entries[0].player, "kim");
    EXPECT_EQ(store_->replayOf(page.entries[0].run), runOf("kim", 6, 33333, "kept").replay);
}

INSTANTIATE_TEST_SUITE_P(Stores, BoardStoreTest, testing::Values("sqlite", "postgresql"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

// The database restarting under the board: the call that meets it down is
// refused, and the board goes on once it is back, without being opened again.
TEST(PostgresStore, RidesOutTheDatabaseRestarting) {
    std::string database;
    try {
        database = cluster().createDatabase();
    } catch (const std::exception& error) {
        FAIL() << error.what();
    }
    std::unique_ptr<BoardStore> store = openBoardStore(database);
    ASSERT_EQ(store->addRun(runOf("ivy", 1, 30000, "before"), "", "h").status, AddStatus::Added);
    cluster().stop();
    EXPECT_THROW(store->board(1, 10, 0), BoardStoreError);
    EXPECT_THROW(store->addRun(runOf("ivy", 1, 29000, "down"), "h", ""), BoardStoreError);
    cluster().start();
    EXPECT_EQ(store->board(1, 10, 0).total, 1u);
    // The connection made after the first restart is broken by a second one,
    // found out before it is used.
    cluster().stop();
    cluster().start();
    for (int call = 0; call < 3; ++call) {
        EXPECT_EQ(
            store->addRun(runOf("ivy", 1, 28000 - call, "after" + std::to_string(call)), "h", "")
                .status,
            AddStatus::Added);
    }
    EXPECT_EQ(store->playerBests("ivy").at(0).raceMs, 27998u);
}

TEST(BoardDatabase, WhatCannotBeOpenedIsRefused) {
    const std::string missingFolder = "sqlite:/nonexistent-zentrix-folder/board.db";
    for (const std::string& database :
         {std::string("mysql://u:secret@127.0.0.1/board"), std::string(""), std::string("sqlite:"),
          missingFolder, std::string("postgresql://u:secret@127.0.0.1:1/board")}) {
        try {
            openBoardStore(database);
            ADD_FAILURE() << database << " opened";
        } catch (const BoardStoreError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.find("secret"), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

}  // namespace
