// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/expression/ArithmeticOperator.h"
#include "core/expression/BooleanOperator.h"
#include "core/expression/MathFunction.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quorvane {

// A straight-line program that computes numbers and truth values at every
// point of a grid at once, and paints the grid from them. Each register holds
// one lane per point of the axes it depends on: a constant has one lane, x
// sixteen, an expression in x and z one per (x, z) pair. An operation works
// over the union of its operands' axes, repeating each operand along the axes
// it lacks, so work along an axis is only done where a value varies along it.
//
// Every lane operation calls the functions of EvaluationMath, the ones the
// per-point evaluator calls, so a lane holds bit for bit the value the
// evaluator finds at that point. A number lane carries a defined flag: false
// is the evaluator's undefined value, and the lane's number is then meaningless.
//
// Building folds as it goes: an operation whose result has a single lane
// runs at once and becomes a constant, an undefined operand makes the result
// undefined (a comparison false), and `and`/`or` with a constant operand
// simplify. seal() then drops what no painting reads and lets registers whose
// last reader has run share storage, so a run allocates nothing.
class LaneProgram {
public:
    // The points x = 0..columns-1, y = 0..rows-1, z = 0..layers-1. Cells are
    // stored with x innermost: index (z * rows + y) * columns + x.
    struct Grid {
        int columns = 16;
        int rows = 16;
        int layers = 16;

        std::size_t cellCount() const noexcept;
        friend bool operator==(const Grid&, const Grid&) = default;
    };

    enum class Axis : std::uint8_t { x = 1, y = 2, z = 4 };

    // A register of this program; only valid with the program that made it.
    struct Register {
        std::uint32_t index = 0;
    };

    // Every extent must be at least 1 (std::invalid_argument otherwise).
    explicit LaneProgram(Grid grid);

    const Grid& grid() const noexcept { return grid_; }

    // --- Building. Nothing may be added after seal().

    Register number(double value);
    // The undefined number.
    Register undefinedNumber();
    Register truth(bool value);
    // The point's coordinate along axis, as a number.
    Register coordinate(Axis axis);

    Register arithmetic(ArithmeticOperator op, Register left, Register right);
    // The functions of one argument (sin, cos, tan, log, ln, abs).
    Register function(MathFunction function, Register first);
    // min and max.
    Register function(MathFunction function, Register first, Register second);
    Register power(Register base, Register exponent);
    // The degree a root takes from its index: the index where it is defined
    // and usable, else the square root's. Always defined.
    Register rootDegree(Register index);
    // Undefined where the radicand is undefined or has no real root.
    Register root(Register radicand, Register degree);
    // A comparison (not `and` or `or`): false where a side is undefined.
    Register compare(BooleanOperator op, Register left, Register right);
    Register conjunction(Register left, Register right);
    Register disjunction(Register left, Register right);

    // Paints code (not 0) into every cell where condition holds and no
    // earlier paint has painted yet.
    void paint(Register condition, std::uint8_t code);

    // Ends building.
    void seal();

    // --- Running

    // Runs the sealed program: per cell, the code of the first paint that
    // holds there, 0 where none does. The span is valid until the next run.
    std::span<const std::uint8_t> run();

    // The operations a run performs (folded ones cost nothing at run time).
    std::size_t instructionCount() const noexcept { return instructions_.size(); }

private:
    enum class LaneKind : std::uint8_t { number, truth };
    enum class OpCode : std::uint8_t {
        arithmetic,
        function,
        power,
        rootDegree,
        root,
        compare,
        conjunction,
        disjunction,
        paint,
    };

    struct RegisterInfo {
        LaneKind kind;
        std::uint8_t axes;     // Axis bits
        bool preset;           // stored while building (constants, coordinates, folded results), never reused
        std::size_t values;    // offset in numbers_ (number registers)
        std::size_t flags;     // offset in flags_: defined flags, or truth values
    };

    // result is unused by paint; payload is the operator, function or code.
    struct Instruction {
        OpCode code;
        std::uint8_t payload;
        Register result;
        Register left;
        Register right;
    };

    struct Layout;
    struct NumberLanes;

    Register addRegister(LaneKind kind, std::uint8_t axes);
    void storePreset(Register reg);
    Register emit(OpCode code, std::uint8_t payload, LaneKind kind, Register left, Register right);
    Register junction(OpCode code, Register left, Register right);
    bool isUndefined(Register reg) const;
    std::optional<bool> constantTruth(Register reg) const;
    void expectBuilding() const;

    void dropUnpaintedWork();
    void assignStorage();

    void execute(const Instruction& instruction);
    template<class LaneFunction>
    void combineNumbers(const Instruction& instruction, LaneFunction lane);
    void executeArithmetic(const Instruction& instruction);
    void executeFunction(const Instruction& instruction);
    void executeRootDegree(const Instruction& instruction);
    void executeCompare(const Instruction& instruction);
    template<class LaneFunction>
    void combineTruths(const Instruction& instruction, LaneFunction lane);
    void executePaint(const Instruction& instruction);

    Layout layoutOf(std::uint8_t axes) const;
    NumberLanes numberLanes(Register reg);

    Grid grid_;
    std::vector<RegisterInfo> registers_;
    std::vector<Instruction> instructions_;
    std::vector<double> numbers_;
    std::vector<std::uint8_t> flags_;
    std::vector<std::uint8_t> codes_; // one per cell
    std::optional<Register> coordinates_[3];
    std::optional<Register> undefined_;
    std::optional<Register> truths_[2];
    bool sealed_ = false;
};

} // namespace quorvane
