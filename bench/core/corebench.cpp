// Throughput of the toolkit-free core: drawing secrets, scoring guesses and
// reading numbers from texts, short and very long.
#include "guessgame.h"
#include "randomsource.h"
#include "tablereporter.h"
#include "textvalue.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void creatnum(benchmark::State &state)
{
    quorbel::GuessGame game;
    game.setDigitCount(std::to_string(state.range(0)));
    for (auto _ : state) {
        game.creatnum();
        benchmark::DoNotOptimize(game.ans().data());
    }
}
BENCHMARK(creatnum)->ArgName("digits")->DenseRange(2, 5);

// creatnum reseeds before every secret; this is that part of its cost.
void reseedFromClock(benchmark::State &state)
{
    quorbel::RandomSource &source = quorbel::RandomSource::global();
    for (auto _ : state) {
        source.reseedFromClock();
        float draw = source.drawUnit();
        benchmark::DoNotOptimize(draw);
    }
}
BENCHMARK(reseedFromClock);

void scoreGuess(benchmark::State &state)
{
    quorbel::GuessGame game;
    game.setDigitCount(std::to_string(state.range(0)));
    game.creatnum();
    const std::vector<std::string> guess {"1", "2", "3", "4", "5"};
    for (auto _ : state) {
        auto outcome = game.scoreGuess(guess);
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(scoreGuess)->ArgName("digits")->DenseRange(2, 5, 3);

void scoreIncompleteGuess(benchmark::State &state)
{
    quorbel::GuessGame game;
    game.creatnum();
    const std::vector<std::string> guess {"1", "", "3", ""};
    for (auto _ : state) {
        auto outcome = game.scoreGuess(guess);
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(scoreIncompleteGuess);

// What the digit-count input box is given in practice.
void textValueShort(benchmark::State &state, const char *text)
{
    const std::string entry(text);
    for (auto _ : state) {
        double value = quorbel::textValue(entry);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK_CAPTURE(textValueShort, digit, "4");
BENCHMARK_CAPTURE(textValueShort, decimal, "2.5");
BENCHMARK_CAPTURE(textValueShort, spaced, " 2 5 ");
BENCHMARK_CAPTURE(textValueShort, exponent, "-1.5e3");
BENCHMARK_CAPTURE(textValueShort, hex, "&HFF");
BENCHMARK_CAPTURE(textValueShort, word, "abc");

// A pasted text of N characters: "1.", then digits and blanks, as long as
// the input box lets anyone type. Its cost must grow in proportion to N.
std::string longNumber(std::size_t length)
{
    std::string text = "1.";
    for (std::size_t i = 0; text.size() < length; ++i)
        text.push_back(i % 8 == 7 ? ' ' : static_cast<char>('0' + i % 10));
    return text;
}

void textValueLong(benchmark::State &state)
{
    const std::string text = longNumber(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        double value = quorbel::textValue(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(textValueLong)
    ->ArgName("chars")
    ->RangeMultiplier(4)
    ->Range(16, 1 << 22)
    ->Complexity(benchmark::oN);

// Blanks are skipped wherever they stand: a text of blanks only is read to
// its end and gives 0.
void textValueBlanks(benchmark::State &state)
{
    const std::string text(static_cast<std::size_t>(state.range(0)), ' ');
    for (auto _ : state) {
        double value = quorbel::textValue(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(textValueBlanks)
    ->ArgName("chars")
    ->RangeMultiplier(4)
    ->Range(16, 1 << 22)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char *argv[])
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    quorbel::bench::TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
