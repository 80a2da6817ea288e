// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/LaneProgram.h"

#include "core/expression/EvaluationMath.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace quorvane {

// Where a register's lanes lie: its extent along each axis (1 where it does
// not depend on the axis) and the step from one lane to the next along it
// (0 where it does not, so that the lane repeats).
struct LaneProgram::Layout {
    std::size_t columns;
    std::size_t rows;
    std::size_t layers;
    // Lanes are packed with x innermost, so this is only ever 0 or 1; sweep relies on that when it
    // uses x itself as the offset.
    std::size_t xStride;
    std::size_t yStride;
    std::size_t zStride;

    // An axis the register does not depend on counts as 1, so a constant has one lane.
    std::size_t lanes() const noexcept { return columns * rows * layers; }
};

// The two halves of a number register: lane i has a value only where defined[i] is 1, whatever
// values[i] holds.
struct LaneProgram::NumberLanes {
    double* values;
    std::uint8_t* defined;
};

namespace {

// The mask for which layoutOf gives the whole grid, one lane per cell.
constexpr std::uint8_t allAxes = 7;

// The enumerators serve as mask bits, so the axes of two operands combine with |.
constexpr std::uint8_t bit(LaneProgram::Axis axis) { return static_cast<std::uint8_t>(axis); }

// Whether each operand moves along x is settled at compile time, which keeps that test out of the
// innermost loop: an operand either advances with x or repeats one lane for the whole row.
template<bool LeftAlongX, bool RightAlongX, class Layout, class Body>
void sweepRows(const Layout& out, const Layout& left, const Layout& right, Body& body)
{
    std::size_t lane = 0;
    for (std::size_t z = 0; z < out.layers; ++z)
        for (std::size_t y = 0; y < out.rows; ++y) {
            // A stride of 0 makes the operand start over. In a grid of 4 columns and 3 rows, an
            // operand along x alone starts every row at lane 0, one along y alone at lanes 0, 1
            // and 2.
            const std::size_t leftRow = z * left.zStride + y * left.yStride;
            const std::size_t rightRow = z * right.zStride + y * right.yStride;
            for (std::size_t x = 0; x < out.columns; ++x, ++lane)
                body(lane, leftRow + (LeftAlongX ? x : 0), rightRow + (RightAlongX ? x : 0));
        }
}

// Calls body(lane, leftLane, rightLane) for every lane of out, with the
// operands' lanes at the same point. The operands' axes are among out's;
// equal lane counts then mean the same lanes, the common case, which runs as
// one flat loop.
template<class Layout, class Body>
void sweep(const Layout& out, const Layout& left, const Layout& right, Body body)
{
    const std::size_t lanes = out.lanes();
    // Counts suffice here: an axis that out has and an operand lacks must have extent 1 for the
    // products to be equal, so the lane numbers agree too.
    if (left.lanes() == lanes && right.lanes() == lanes) {
        for (std::size_t lane = 0; lane < lanes; ++lane)
            body(lane, lane, lane);
        return;
    }
    // In a grid of one column an operand along x still has stride 1 and takes the moving variant;
    // x is then always 0, so the result is the same.
    const bool leftAlongX = left.xStride != 0;
    const bool rightAlongX = right.xStride != 0;
    if (leftAlongX && rightAlongX)
        sweepRows<true, true>(out, left, right, body);
    else if (leftAlongX)
        sweepRows<true, false>(out, left, right, body);
    else if (rightAlongX)
        sweepRows<false, true>(out, left, right, body);
    else
        sweepRows<false, false>(out, left, right, body);
}

// Calls visit with the runtime value as a compile-time constant, so that the
// kernel instantiated for each enumerator has its switch folded away.
template<auto... Values, class Enum, class Visit>
void withConstant(Enum value, Visit&& visit)
{
    (void)((value == Values && (visit(std::integral_constant<Enum, Values>{}), true)) || ...);
}

} // namespace

std::size_t LaneProgram::Grid::cellCount() const noexcept
{
    // Each extent is widened before the multiplication, so the product is formed in std::size_t.
    return static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows) * static_cast<std::size_t>(layers);
}

LaneProgram::LaneProgram(Grid grid)
    : grid_(grid)
{
    // Refused before any layout is worked out: with an extent of 0 a register could have no lanes,
    // while folding and the constant tests read lane 0.
    if (grid.columns < 1 || grid.rows < 1 || grid.layers < 1)
        throw std::invalid_argument("LaneProgram: every grid extent must be at least 1");
}

// --- Building

LaneProgram::Register LaneProgram::addRegister(LaneKind kind, std::uint8_t axes)
{
    // No storage yet: the offsets stay 0 until storePreset or assignStorage sets them.
    registers_.push_back({kind, axes, false, 0, 0});
    return Register{static_cast<std::uint32_t>(registers_.size() - 1)};
}

// Gives a register its storage while the program is still being built, for contents that must
// outlast every run. The new lanes are zeroed by resize, so a number starts out undefined and a
// truth starts out false.
void LaneProgram::storePreset(Register reg)
{
    RegisterInfo& info = registers_[reg.index];
    const std::size_t lanes = layoutOf(info.axes).lanes();
    info.preset = true;
    // Set for a truth register too, which has no number lanes; its kernels read the flags alone.
    info.values = numbers_.size();
    if (info.kind == LaneKind::number)
        numbers_.resize(numbers_.size() + lanes);
    // For a number these lanes say whether it is defined; for a truth they are the truth itself.
    info.flags = flags_.size();
    flags_.resize(flags_.size() + lanes);
}

// Storage is handed out once, in seal(); an instruction added later would write its result at
// offset 0, over another register's lanes.
void LaneProgram::expectBuilding() const
{
    if (sealed_)
        throw std::logic_error("LaneProgram: nothing can be added to a sealed program");
}

LaneProgram::Register LaneProgram::number(double value)
{
    expectBuilding();
    // With no axes the register has a single lane, which sweep repeats for every point. Unlike
    // truths and coordinates, equal numbers are not shared.
    const Register reg = addRegister(LaneKind::number, 0);
    storePreset(reg);
    numbers_[registers_[reg.index].values] = value;
    flags_[registers_[reg.index].flags] = 1;
    return reg;
}

LaneProgram::Register LaneProgram::undefinedNumber()
{
    expectBuilding();
    // One register serves every undefined number, as nothing ever writes to it again.
    if (!undefined_) {
        undefined_ = addRegister(LaneKind::number, 0);
        storePreset(*undefined_); // defined flag 0
    }
    return *undefined_;
}

LaneProgram::Register LaneProgram::truth(bool value)
{
    expectBuilding();
    // At most two such registers exist, one for each truth value.
    std::optional<Register>& cached = truths_[value ? 1 : 0];
    if (!cached) {
        cached = addRegister(LaneKind::truth, 0);
        storePreset(*cached);
        flags_[registers_[cached->index].flags] = value ? 1 : 0;
    }
    return *cached;
}

LaneProgram::Register LaneProgram::coordinate(Axis axis)
{
    expectBuilding();
    // The axis is filled on first use and shared after that.
    std::optional<Register>& cached = coordinates_[axis == Axis::x ? 0 : axis == Axis::y ? 1 : 2];
    if (!cached) {
        cached = addRegister(LaneKind::number, bit(axis));
        storePreset(*cached);
        // Taken after storePreset, and no register is added while it is in use: growing registers_
        // would leave the reference dangling.
        const RegisterInfo& info = registers_[cached->index];
        const std::size_t lanes = layoutOf(info.axes).lanes();
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            // Lane number and coordinate coincide, since only this axis has an extent here: with 4
            // columns, x holds 0, 1, 2, 3.
            numbers_[info.values + lane] = EvaluationMath::fromInteger(static_cast<std::int64_t>(lane));
            flags_[info.flags + lane] = 1;
        }
    }
    return *cached;
}

// True only for a number known to be undefined at every point, including one that emit folded,
// such as 1 / 0. A register undefined at some points only, such as 1 / x, gives false and is
// settled lane by lane in a run.
bool LaneProgram::isUndefined(Register reg) const
{
    const RegisterInfo& info = registers_[reg.index];
    return info.preset && info.kind == LaneKind::number && layoutOf(info.axes).lanes() == 1
        && flags_[info.flags] == 0;
}

// Gives nothing when the truth varies over the grid or is not known until a run. A folded
// comparison such as 2 > 1 counts as constant, because emit made it a preset.
std::optional<bool> LaneProgram::constantTruth(Register reg) const
{
    const RegisterInfo& info = registers_[reg.index];
    if (!info.preset || info.kind != LaneKind::truth || layoutOf(info.axes).lanes() != 1)
        return std::nullopt;
    return flags_[info.flags] != 0;
}

LaneProgram::Register LaneProgram::emit(OpCode code, std::uint8_t payload, LaneKind kind, Register left,
                                        Register right)
{
    expectBuilding();
    assert(left.index < registers_.size() && right.index < registers_.size());
    // The result varies only where an operand does: in a grid of 4 columns and 3 rows, x + 1 takes
    // 4 lanes, not 12.
    const std::uint8_t axes = registers_[left.index].axes | registers_[right.index].axes;
    const Register result = addRegister(kind, axes);
    const Instruction instruction{code, payload, result, left, right};
    // This tests lanes rather than axes, so an expression in y folds as well when the grid has one
    // row.
    if (layoutOf(axes).lanes() == 1) {
        // Its operands are single lanes too, all stored already: run the
        // very kernel a run would, now.
        storePreset(result);
        execute(instruction);
    } else {
        // Operands must exist before emit is called, so instructions_ is always in an order in
        // which each result is computed before it is read.
        instructions_.push_back(instruction);
    }
    return result;
}

LaneProgram::Register LaneProgram::arithmetic(ArithmeticOperator op, Register left, Register right)
{
    // An undefined operand leaves no lane with a value, so the shared register stands in and no
    // instruction is added. The functions, power and root below do the same.
    if (isUndefined(left) || isUndefined(right))
        return undefinedNumber();
    return emit(OpCode::arithmetic, static_cast<std::uint8_t>(op), LaneKind::number, left, right);
}

LaneProgram::Register LaneProgram::function(MathFunction function, Register first)
{
    assert(EvaluationMath::argumentCount(function) == 1);
    if (isUndefined(first))
        return undefinedNumber();
    return emit(OpCode::function, static_cast<std::uint8_t>(function), LaneKind::number, first, first);
}

LaneProgram::Register LaneProgram::function(MathFunction function, Register first, Register second)
{
    assert(EvaluationMath::argumentCount(function) == 2);
    if (isUndefined(first) || isUndefined(second))
        return undefinedNumber();
    return emit(OpCode::function, static_cast<std::uint8_t>(function), LaneKind::number, first, second);
}

LaneProgram::Register LaneProgram::power(Register base, Register exponent)
{
    if (isUndefined(base) || isUndefined(exponent))
        return undefinedNumber();
    return emit(OpCode::power, 0, LaneKind::number, base, exponent);
}

// There is no shortcut for an undefined index, because it has to become the default degree of 2
// instead of making the root undefined.
LaneProgram::Register LaneProgram::rootDegree(Register index)
{
    return emit(OpCode::rootDegree, 0, LaneKind::number, index, index);
}

LaneProgram::Register LaneProgram::root(Register radicand, Register degree)
{
    if (isUndefined(radicand) || isUndefined(degree))
        return undefinedNumber();
    return emit(OpCode::root, 0, LaneKind::number, radicand, degree);
}

LaneProgram::Register LaneProgram::compare(BooleanOperator op, Register left, Register right)
{
    assert(EvaluationMath::isComparison(op));
    // A truth has no undefined state: a comparison without a value on one side is simply false,
    // and `and` and `or` go on from there.
    if (isUndefined(left) || isUndefined(right))
        return truth(false);
    return emit(OpCode::compare, static_cast<std::uint8_t>(op), LaneKind::truth, left, right);
}

LaneProgram::Register LaneProgram::conjunction(Register left, Register right)
{
    return junction(OpCode::conjunction, left, right);
}

LaneProgram::Register LaneProgram::disjunction(Register left, Register right)
{
    return junction(OpCode::disjunction, left, right);
}

// A constant operand either decides alone (false in `and`, true in `or`) or
// leaves the other operand to decide.
LaneProgram::Register LaneProgram::junction(OpCode code, Register left, Register right)
{
    // The truth value that settles the junction by itself.
    const bool decisive = code == OpCode::disjunction;
    const std::optional<bool> leftTruth = constantTruth(left);
    const std::optional<bool> rightTruth = constantTruth(right);
    // An empty optional equals neither true nor false, so an operand that varies never matches.
    // For `x > 1 and false`, decisive is false and so is rightTruth, which gives the constant
    // false.
    if (leftTruth == decisive || rightTruth == decisive)
        return truth(decisive);
    // A constant that gets this far is the neutral one: true in `and`, false in `or`.
    if (leftTruth)
        return right;
    if (rightTruth)
        return left;
    return emit(code, 0, LaneKind::truth, left, right);
}

void LaneProgram::paint(Register condition, std::uint8_t code)
{
    expectBuilding();
    // Code 0 marks a cell nothing has painted, so no rule may use it.
    assert(code != 0 && registers_[condition.index].kind == LaneKind::truth);
    // A condition that is constantly true is still emitted: it has to fill the cells that earlier
    // rules leave open.
    if (constantTruth(condition) == false)
        return;
    // The condition fills both operand slots, so the passes in seal() can treat a paint like any
    // other instruction; it has no result register.
    instructions_.push_back({OpCode::paint, code, Register{}, condition, condition});
}

void LaneProgram::seal()
{
    expectBuilding();
    // Must come before assignStorage, which records readers by their position in instructions_ and
    // would otherwise also reserve lanes for results nobody uses.
    dropUnpaintedWork();
    assignStorage();
    codes_.assign(grid_.cellCount(), 0);
    sealed_ = true;
}

// Folding leaves instructions behind whose results nothing reads any more
// (the other side of an `and` that turned out false, say).
void LaneProgram::dropUnpaintedWork()
{
    // Walked backwards, every reader of a result has been seen before the instruction that makes
    // it. With `x > 1 and false` the comparison has no reader left and goes, and what it alone
    // read goes with it.
    std::vector<bool> read(registers_.size(), false);
    std::vector<Instruction> kept;
    for (auto it = instructions_.rbegin(); it != instructions_.rend(); ++it)
        if (it->code == OpCode::paint || read[it->result.index]) {
            read[it->left.index] = true;
            read[it->right.index] = true;
            kept.push_back(*it);
        }
    std::reverse(kept.begin(), kept.end());
    instructions_ = std::move(kept);
}

// A register's storage is handed on once its last reader has run, so that a
// long program touches a few buffers that stay in cache. A result takes its
// storage before its operands give theirs up: no kernel writes over a lane
// it still has to read.
void LaneProgram::assignStorage()
{
    // The position of the last instruction to read each register; later readers overwrite earlier
    // ones. The initial 0 does no harm, since only operands are ever released.
    std::vector<std::size_t> lastReader(registers_.size(), 0);
    for (std::size_t i = 0; i < instructions_.size(); ++i) {
        lastReader[instructions_[i].left.index] = i;
        lastReader[instructions_[i].right.index] = i;
    }

    using Shape = std::pair<LaneKind, std::size_t>; // kind and lane count
    // Free storage by shape, as offsets into numbers_ and flags_. Only a register of the same kind
    // and lane count may take it over, so it always fits exactly.
    std::map<Shape, std::vector<std::pair<std::size_t, std::size_t>>> released;
    auto shapeOf = [this](const RegisterInfo& info) { return Shape{info.kind, layoutOf(info.axes).lanes()}; };

    for (std::size_t i = 0; i < instructions_.size(); ++i) {
        const Instruction& instruction = instructions_[i];
        if (instruction.code != OpCode::paint) {
            RegisterInfo& result = registers_[instruction.result.index];
            std::vector<std::pair<std::size_t, std::size_t>>& free = released[shapeOf(result)];
            // For ((x + 1) * 2) - 3, starting with nothing free, the sum and the product each get
            // new lanes; the sum's are released after the product, and the difference takes them.
            if (!free.empty()) {
                std::tie(result.values, result.flags) = free.back();
                free.pop_back();
            } else {
                const std::size_t lanes = layoutOf(result.axes).lanes();
                // Offsets rather than pointers, because numbers_ and flags_ may move each time
                // they grow.
                result.values = numbers_.size();
                if (result.kind == LaneKind::number)
                    numbers_.resize(numbers_.size() + lanes);
                result.flags = flags_.size();
                flags_.resize(flags_.size() + lanes);
            }
        }
        auto release = [&](Register operand) {
            const RegisterInfo& info = registers_[operand.index];
            // Presets are never handed on: they are filled once while building, and a result
            // written over them would spoil the next run.
            if (!info.preset && lastReader[operand.index] == i)
                released[shapeOf(info)].emplace_back(info.values, info.flags);
        };
        release(instruction.left);
        // Releasing one register twice, as for x * x, would give the same lanes to two later
        // results at once.
        if (instruction.right.index != instruction.left.index)
            release(instruction.right);
    }
}

// --- Running

std::span<const std::uint8_t> LaneProgram::run()
{
    if (!sealed_)
        throw std::logic_error("LaneProgram: run before seal");
    // Paint instructions only fill cells that are still 0, so codes left from an earlier run would
    // block this one. The span returned views codes_ and is overwritten by the next run.
    std::fill(codes_.begin(), codes_.end(), std::uint8_t{0});
    for (const Instruction& instruction : instructions_)
        execute(instruction);
    return codes_;
}

// Packs the lanes over the axes in use, x innermost. For x and z in a grid of 4 by 3 by 2 there
// are 4 columns, 1 row and 2 layers, with strides 1, 0 and 4: the point (2, 1, 1) is lane 4 + 2 =
// 6, whatever its y.
LaneProgram::Layout LaneProgram::layoutOf(std::uint8_t axes) const
{
    Layout layout{};
    layout.columns = (axes & bit(Axis::x)) ? static_cast<std::size_t>(grid_.columns) : 1;
    layout.rows = (axes & bit(Axis::y)) ? static_cast<std::size_t>(grid_.rows) : 1;
    layout.layers = (axes & bit(Axis::z)) ? static_cast<std::size_t>(grid_.layers) : 1;
    layout.xStride = (axes & bit(Axis::x)) ? 1 : 0;
    layout.yStride = (axes & bit(Axis::y)) ? layout.columns : 0;
    layout.zStride = (axes & bit(Axis::z)) ? layout.columns * layout.rows : 0;
    return layout;
}

// The pointers hold only until numbers_ or flags_ grows, so kernels fetch them anew for each
// instruction; emit reserves the result's storage before it executes.
LaneProgram::NumberLanes LaneProgram::numberLanes(Register reg)
{
    const RegisterInfo& info = registers_[reg.index];
    return {numbers_.data() + info.values, flags_.data() + info.flags};
}

// Used both by emit, to fold, and by run, so a folded constant is computed by the same code as a
// lane.
void LaneProgram::execute(const Instruction& instruction)
{
    switch (instruction.code) {
    case OpCode::arithmetic:
        return executeArithmetic(instruction);
    case OpCode::function:
        return executeFunction(instruction);
    case OpCode::power:
        // Always yields a value: a NaN from pow is a defined number here, not an undefined one.
        return combineNumbers(instruction, [](double base, double exponent) -> std::optional<double> {
            return EvaluationMath::power(base, exponent);
        });
    case OpCode::rootDegree:
        return executeRootDegree(instruction);
    case OpCode::root:
        return combineNumbers(instruction, [](double radicand, double degree) -> std::optional<double> {
            // The radicand decides before the degree is used: -8 with degree 3 is undefined, not
            // -2.
            if (!EvaluationMath::hasRealRoot(radicand))
                return std::nullopt;
            return EvaluationMath::root(radicand, degree);
        });
    case OpCode::compare:
        return executeCompare(instruction);
    case OpCode::conjunction:
        // Truth lanes hold only 0 or 1, so the bitwise operators act as `and` and `or`.
        return combineTruths(instruction, [](std::uint8_t left, std::uint8_t right) { return left & right; });
    case OpCode::disjunction:
        return combineTruths(instruction, [](std::uint8_t left, std::uint8_t right) { return left | right; });
    case OpCode::paint:
        return executePaint(instruction);
    }
}

// lane(left, right) gives the value or undefined; a lane is defined when both
// operands are and lane gives a value.
template<class LaneFunction>
void LaneProgram::combineNumbers(const Instruction& instruction, LaneFunction lane)
{
    const NumberLanes out = numberLanes(instruction.result);
    const NumberLanes left = numberLanes(instruction.left);
    const NumberLanes right = numberLanes(instruction.right);
    sweep(layoutOf(registers_[instruction.result.index].axes), layoutOf(registers_[instruction.left.index].axes),
          layoutOf(registers_[instruction.right.index].axes), [&](std::size_t o, std::size_t l, std::size_t r) {
              // The function is called for undefined operands too; whatever it makes of their
              // stored numbers is masked by the flags below.
              const std::optional<double> value = lane(left.values[l], right.values[r]);
              out.defined[o] = static_cast<std::uint8_t>(left.defined[l] & right.defined[r] & value.has_value());
              // The 0.0 is only a filler for a lane whose flag is 0.
              out.values[o] = value.value_or(0.0);
          });
}

void LaneProgram::executeArithmetic(const Instruction& instruction)
{
    using Op = ArithmeticOperator;
    // The operator is picked once per instruction, not once per lane.
    withConstant<Op::add, Op::subtract, Op::multiply, Op::divide, Op::modulo>(
        static_cast<Op>(instruction.payload), [&](auto op) {
            combineNumbers(instruction, [](double left, double right) {
                return EvaluationMath::applyArithmetic(decltype(op)::value, left, right);
            });
        });
}

// A function of one argument is emitted with that argument on both sides.
void LaneProgram::executeFunction(const Instruction& instruction)
{
    using F = MathFunction;
    const auto function = static_cast<F>(instruction.payload);
    // At most one of the two calls finds its enumerator; the other does nothing.
    withConstant<F::sin, F::cos, F::tan, F::log, F::ln, F::abs>(function, [&](auto constant) {
        combineNumbers(instruction, [](double argument, double) {
            return EvaluationMath::applyOneArgumentFunction(decltype(constant)::value, argument);
        });
    });
    withConstant<F::min, F::max>(function, [&](auto constant) {
        combineNumbers(instruction, [](double first, double second) {
            return EvaluationMath::applyTwoArgumentFunction(decltype(constant)::value, first, second);
        });
    });
}

void LaneProgram::executeRootDegree(const Instruction& instruction)
{
    const NumberLanes out = numberLanes(instruction.result);
    const NumberLanes index = numberLanes(instruction.left);
    const Layout layout = layoutOf(registers_[instruction.left.index].axes);
    sweep(layoutOf(registers_[instruction.result.index].axes), layout, layout,
          [&](std::size_t o, std::size_t i, std::size_t) {
              // An index of 3 stays 3, while 0 and undefined both become 2.
              const bool usable = index.defined[i] && EvaluationMath::isUsableRootDegree(index.values[i]);
              out.values[o] = usable ? index.values[i] : EvaluationMath::kDefaultRootDegree;
              // Defined at every point, so only the radicand can make the root undefined.
              out.defined[o] = 1;
          });
}

void LaneProgram::executeCompare(const Instruction& instruction)
{
    using Op = BooleanOperator;
    std::uint8_t* out = flags_.data() + registers_[instruction.result.index].flags;
    const NumberLanes left = numberLanes(instruction.left);
    const NumberLanes right = numberLanes(instruction.right);
    const Layout outLayout = layoutOf(registers_[instruction.result.index].axes);
    const Layout leftLayout = layoutOf(registers_[instruction.left.index].axes);
    const Layout rightLayout = layoutOf(registers_[instruction.right.index].axes);
    withConstant<Op::equals, Op::greaterThan, Op::lessThan, Op::greaterThanOrEqual, Op::lessThanOrEqual>(
        static_cast<Op>(instruction.payload), [&](auto op) {
            sweep(outLayout, leftLayout, rightLayout, [&](std::size_t o, std::size_t l, std::size_t r) {
                const bool holds = EvaluationMath::compare(decltype(op)::value, left.values[l], right.values[r]);
                // The flags are needed although compare has an answer: for 1 / x > -1 at x = 0 the
                // filler 0.0 would pass, but its defined flag of 0 makes the lane false.
                out[o] = static_cast<std::uint8_t>(left.defined[l] & right.defined[r] & holds);
            });
        });
}

// Works on flags alone, as truth registers have no numbers.
template<class LaneFunction>
void LaneProgram::combineTruths(const Instruction& instruction, LaneFunction lane)
{
    std::uint8_t* out = flags_.data() + registers_[instruction.result.index].flags;
    const std::uint8_t* left = flags_.data() + registers_[instruction.left.index].flags;
    const std::uint8_t* right = flags_.data() + registers_[instruction.right.index].flags;
    sweep(layoutOf(registers_[instruction.result.index].axes), layoutOf(registers_[instruction.left.index].axes),
          layoutOf(registers_[instruction.right.index].axes), [&](std::size_t o, std::size_t l, std::size_t r) {
              out[o] = static_cast<std::uint8_t>(lane(left[l], right[r]));
          });
}

void LaneProgram::executePaint(const Instruction& instruction)
{
    const std::uint8_t code = instruction.payload;
    std::uint8_t* codes = codes_.data();
    const std::uint8_t* condition = flags_.data() + registers_[instruction.left.index].flags;
    // The condition may lie along fewer axes than the cells. One along x alone, in a grid of 4
    // columns and 3 rows, has its lane 2 decide cells 2, 6 and 10.
    const Layout conditionLayout = layoutOf(registers_[instruction.left.index].axes);
    // Branch-free (& rather than &&), so that the loop vectorises.
    sweep(layoutOf(allAxes), conditionLayout, conditionLayout, [&](std::size_t cell, std::size_t c, std::size_t) {
        const std::uint8_t current = codes[cell];
        // A cell keeps the first code it gets, which is why paints must run in rule order. With 4
        // columns, code 1 where x > 1 and then code 2 everywhere, the cells go from 0, 0, 1, 1 to
        // 2, 2, 1, 1.
        codes[cell] = ((current == 0) & (condition[c] != 0)) ? code : current;
    });
}

} // namespace quorvane
