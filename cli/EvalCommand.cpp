// tockwellctl eval [--now TIME] EXPR: the value of a condition expression at a moment.
#include <cstdint>

#include "cli/CliCommand.h"
#include "cli/CliNow.h"
#include "scheduling/CExpression.h"

namespace {

constexpr const char* kUsage = "eval [--now TIME] EXPR";

int RunEval(const CliArgs& args, std::ostream& out, std::ostream& err) {
    CliNow now;
    std::optional<std::string> expression;
    std::string error;
    for (std::size_t i = 0; i < args.size();) {
        const OptionTake took = now.Take(args, i, error);
        if (took == OptionTake::Taken) continue;
        if (took == OptionTake::Failed) break;
        if (args[i].rfind("--", 0) == 0) {
            error = "unknown option " + args[i];
            break;
        }
        if (expression) {
            error = "one expression only";
            break;
        }
        expression = args[i++];
    }
    if (error.empty() && !expression) error = "an expression is missing";
    if (!error.empty()) {
        err << "tockwellctl eval: " << error << "\nusage: tockwellctl " << kUsage << "\n";
        return kExitUsage;
    }

    CExpression evaluator;
    evaluator.SetDateVariables(now.Start());
    evaluator.SetText(*expression);
    std::int32_t value = 0;
    if (!evaluator.Evaluate(value)) {
        err << "error\n";
        return kExitEvalFailed;
    }
    out << value << "\n";
    return kExitOk;
}

const CliRegistration kRegistration("eval", kUsage, RunEval);

}  // namespace
