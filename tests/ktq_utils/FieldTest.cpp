/*
 * Checks the form fields and the CVIM registry that links them. Small subclasses supply the
 * functions that the field classes leave open, and the first tests use single fields: limits,
 * steps, allowed texts and labels. The Form fixture then registers three fields, two of them with
 * commands, and follows how a change of one value runs the command of another. The last tests save
 * the field values, compare them and put them back.
 */
#include "ktq_utils/vim/CError.h"
#include "ktq_utils/vim/CFieldFlag.h"
#include "ktq_utils/vim/CFieldNumber.h"
#include "ktq_utils/vim/CFieldRadio.h"
#include "ktq_utils/vim/CFieldText.h"
#include "ktq_utils/vim/CVIM.h"

#include <gtest/gtest.h>
#include <string>

using namespace KTQ;

namespace {

// The using line for operator= is needed because the assignment of the derived class hides those
// of the base.
class NumberField : public CFieldNumber {
public:
    using CFieldNumber::CFieldNumber;
    using CFieldNumber::operator=;
    std::string ValueText() override { return DisplayValue(); }
};

class TextField : public CFieldText {
public:
    using CFieldText::CFieldText;
    using CFieldText::operator=;
    // Returns whether the value was changed; this field never changes its own.
    bool Constrain() override { return false; }
    std::string ValueText() override { return Value(); }
};

class RadioField : public CFieldRadio {
public:
    using CFieldRadio::CFieldRadio;
    bool IsValid() const override { return true; }
    bool Constrain() override { return false; }
    // Gives the first selected label, or an empty text when none is selected.
    std::string ValueText() override {
        for (const auto& [label, selected] : Labels())
            if (selected)
                return label;
        return "";
    }
};

class FlagField : public CFieldFlag {
public:
    using CFieldFlag::CFieldFlag;
    using CFieldFlag::operator=;
    bool Constrain() override { return false; }
    std::string ValueText() override { return Value() ? "Y" : "N"; }
    // Any text other than "Y" switches the flag off.
    void Set(const std::string& text) override { *this = text == "Y"; }
};

// Fails when nothing is thrown. Another type of exception is not caught here and fails the test by
// itself. Code, level and file must be the same for all field errors.
void ExpectFieldError(const std::function<void()>& action, const std::string& message) {
    try {
        action();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const CError& error) {
        EXPECT_EQ(error.what(), message);
        EXPECT_EQ(error.Code(), -1);
        EXPECT_EQ(error.Level(), 3);
        EXPECT_EQ(error.File(), "vim/ktq_field");
    }
}

TEST(NumberFieldTest, ConstrainToLimitsAndStep) {
    // The constructor accepts 5 because it lies between the limits. The step is checked only by
    // IsValid and Constrain.
    NumberField field(5, true, nullptr, false, false, 0, 10, 2);
    EXPECT_FALSE(field.IsValid()); // 5 is no multiple of 2
    struct Case {
        double value;
        double constrained;
    };
    // Values go down to the step below: 7 / 2 is 3.5, cut to 3, which gives 6. Those outside are
    // moved to the nearer limit, 11 to 10 and -1 to 0.
    for (const Case c : {Case{7, 6}, Case{11, 10}, Case{-1, 0}, Case{4, 4}, Case{10, 10}}) {
        field = c.value;
        EXPECT_EQ(field.Constrain(), c.value != c.constrained) << c.value;
        EXPECT_DOUBLE_EQ(field.Value(), c.constrained) << c.value;
        EXPECT_TRUE(field.IsValid()) << c.value;
    }
    NumberField even(6, true, nullptr, false, false, 0, 10, 2);
    EXPECT_TRUE(even.IsValid());
}

TEST(NumberFieldTest, StepZeroAndToleranceForDecimalSteps) {
    // A step of 0 means no step, so only the limits apply.
    NumberField free(3.14159, true, nullptr, true, false, -5, 5, 0);
    EXPECT_TRUE(free.IsValid());
    EXPECT_FALSE(free.Constrain());
    EXPECT_EQ(free.Value(), 3.14159);

    // In doubles 0.3 / 0.1 comes out just below 3. Without a tolerance it would be cut to 2, and a
    // valid 0.3 would turn into 0.2.
    NumberField tenth(0.3, true, nullptr, true, false, 0.1, 0.7, 0.1);
    EXPECT_TRUE(tenth.IsValid());
    EXPECT_FALSE(tenth.Constrain());
    EXPECT_DOUBLE_EQ(tenth.Value(), 0.3);
    tenth = std::string("0.35");
    EXPECT_NEAR(tenth.Value(), 0.3, 1e-12);
    EXPECT_EQ(tenth.DisplayValue(), "0.3");
}

TEST(NumberFieldTest, InvalidConstructionAndLimits) {
    ExpectFieldError([] { NumberField(2, true, nullptr, false, false, 1, 10, 2); },
                     "Min and max must be a multiple of step.");
    ExpectFieldError([] { NumberField(12, true, nullptr, false, false, 0, 10, 2); },
                     "Value must be between min and max.");

    NumberField field(8, true, nullptr, false, false, 0, 10, 2);
    // The last argument decides what happens to a value outside the new limits: false refuses the
    // change, true moves the value. Limits that do not fit the step are refused in both cases.
    ExpectFieldError([&] { field.ChangeLimits(0, 6, 2, false); }, "Value must be between min and max.");
    ExpectFieldError([&] { field.ChangeLimits(1, 6, 2, true); }, "Min and max must be a multiple of step.");
    // A refused change leaves the field as it was.
    EXPECT_EQ(field.Maximum(), 10.0);
    EXPECT_EQ(field.Minimum(), 0.0);
    EXPECT_EQ(field.Value(), 8.0);

    // The held 8 is moved to the new maximum, 6, which is also a multiple of 3.
    field.ChangeLimits(0, 6, 3, true);
    EXPECT_EQ(field.Value(), 6.0);
    field.ChangeLimits(-9, 9, 0, false);
    EXPECT_EQ(field.Value(), 6.0);
    EXPECT_EQ(field.Step(), 0.0);
}

TEST(NumberFieldTest, SetFromText) {
    NumberField constrained(2, true, nullptr, true, false, 0, 10, 2);
    // The number at the start is used and the unit after it ignored; 7.9 then goes down to 6
    // because this field constrains what it is given.
    EXPECT_EQ(constrained = std::string("7.9 m"), 6.0);
    NumberField loose(2, true, nullptr, false, false, 0, 10, 2);
    loose.Set("17");
    EXPECT_EQ(loose.Value(), 17.0);
    EXPECT_FALSE(loose.IsValid());
    EXPECT_EQ(loose.DisplayValue(), "10"); // the shown value is constrained, the held one is not
    EXPECT_EQ(loose.Value(), 17.0);
}

TEST(TextFieldTest, AllowedValuesAndLengths) {
    const std::list<std::string> allowed{"x", "y"};
    // A strict field keeps its old value when the new text is not in the list.
    TextField strict("x", true, nullptr, &allowed, true, 0, 0);
    strict.Set("z");
    EXPECT_EQ(strict.Value(), "x");
    EXPECT_EQ(strict = "y", "y");
    EXPECT_TRUE(strict.UserFlag());

    // Here the text is valid if it is in the list or has a fitting length. "x" is too short but
    // listed, "zz" is not listed but fits, and "z" is neither.
    TextField loose("x", true, nullptr, &allowed, false, 2, 3);
    loose.Set("z");
    EXPECT_EQ(loose.Value(), "z");
    EXPECT_FALSE(loose.IsValid()); // not allowed and too short
    loose.Set("zz");
    EXPECT_TRUE(loose.IsValid()); // not allowed, but within the lengths
    loose.Set("x");
    EXPECT_TRUE(loose.IsValid());
    EXPECT_TRUE(loose.IsValid(allowed.begin(), allowed.end()));
    EXPECT_FALSE(TextField::IsValid(allowed.begin(), allowed.end(), "q"));

    TextField anything("", true, nullptr, nullptr, true, 0, 0);
    anything.Set("ignored");
    EXPECT_EQ(anything.Value(), ""); // an empty list allows nothing
    // The untouched empty value is still valid, since its length 0 lies within 0 to 0.
    EXPECT_TRUE(anything.IsValid());
}

TEST(RadioFieldTest, SelectsOneLabel) {
    RadioField radio({{"a", true}, {"b", false}}, true, nullptr, false, false);
    radio.Set("b");
    EXPECT_FALSE(radio["a"]);
    EXPECT_TRUE(radio["b"]);
    ExpectFieldError([&] { (void)radio["c"]; }, "Label not found in radio set.");
    // An unknown label adds no entry, but it does clear the selection, so no label is selected
    // afterwards.
    radio.Set("c");
    EXPECT_EQ(radio.Labels().size(), 2u);
    EXPECT_EQ(radio.ValueText(), "");

    RadioField copy = radio;
    copy.Set("a");
    EXPECT_TRUE(copy["a"]);
    EXPECT_FALSE(radio["a"]); // copies hold their own labels
}

// A form where depth follows time through a fixed velocity.
class Form : public ::testing::Test {
protected:
    // Members are built in the order of their declaration, so the commands exist before the fields
    // that get their addresses. The lambdas use the fields only when a command runs, after
    // construction.
    Form()
        : timeCommand(&vim, "time", [this](CVIM*, const std::string&) { ++timeRuns; }),
          depthCommand(&vim, "depth",
                       [this](CVIM*, const std::string&) {
                           depth = time.Value() * 0.05;
                           // Marks the value as up to date, so that the next ValueString does not
                           // run the command again.
                           depth.SetCurrent(true);
                       }),
          time(10, true, &timeCommand, true, false, 0, 100, 0),
          depth(0.5, false, &depthCommand, false, false, 0, 5, 0),
          flag("Metric", true, true, nullptr, false, false) {
        vim.RegisterField("time", &time);
        vim.RegisterField("depth", &depth);
        vim.RegisterField("metric", &flag);
    }

    CVIM vim;
    int timeRuns = 0;
    CFieldCommand timeCommand;
    CFieldCommand depthCommand;
    NumberField time;
    NumberField depth;
    FlagField flag;
};

TEST_F(Form, ValueStringRunsTheCommandOfAFieldThatIsNotCurrent) {
    EXPECT_EQ(vim.ValueString("nothing"), "");
    EXPECT_EQ(vim.ValueString("time"), "10");
    EXPECT_EQ(timeCommand.ExecutionCount(), 0);
    // The depth field starts as not current, so asking for its text runs the command first: 40 *
    // 0.05 = 2. The second request finds it current and the count stays at 1.
    time = 40.0;
    EXPECT_EQ(vim.ValueString("depth"), "2");
    EXPECT_EQ(depthCommand.ExecutionCount(), 1);
    EXPECT_EQ(vim.ValueString("depth"), "2");
    EXPECT_EQ(depthCommand.ExecutionCount(), 1);
}

TEST_F(Form, UpdateOtherFieldsSkipsTheSender) {
    vim.UpdateOtherFields(&time);
    EXPECT_EQ(timeRuns, 0);
    EXPECT_EQ(depthCommand.ExecutionCount(), 1);
    // Without a sender no field is skipped, so the time command runs as well.
    vim.UpdateOtherFields(nullptr);
    EXPECT_EQ(timeRuns, 1);
}

TEST_F(Form, PropagationReportsChangedValues) {
    // The first pass changes the depth from 0.5 to 60 * 0.05 = 3, and the call returns true after
    // that one run.
    EXPECT_TRUE(vim.UpdateFieldAndPropagate("time", "60"));
    EXPECT_DOUBLE_EQ(depth.Value(), 3.0);
    EXPECT_EQ(depthCommand.ExecutionCount(), 1);
    // The same value again changes nothing: five quiet passes.
    EXPECT_FALSE(vim.UpdateFieldAndPropagate("time", "60"));
    // One run from the first call and five from the second, which gives up when the values stay
    // the same.
    EXPECT_EQ(depthCommand.ExecutionCount(), 6);
    EXPECT_FALSE(vim.UpdateFieldAndPropagate("unknown", "1"));
    // No snapshot is left behind.
    EXPECT_FALSE(vim.CompareFieldValues());
}

TEST_F(Form, PushCompareAndPop) {
    vim.PushFieldValues();
    EXPECT_TRUE(vim.CompareFieldValues());
    flag = false;
    EXPECT_FALSE(vim.CompareFieldValues());
    // The comparison looks at values, not at whether a field was written, so putting the old value
    // back makes it equal again.
    flag = true;
    EXPECT_TRUE(vim.CompareFieldValues());
    NumberField extra(1, true, nullptr, false, false, 0, 1, 0);
    vim.RegisterField("extra", &extra);
    // A field registered after the snapshot counts as a difference even though no value changed.
    EXPECT_FALSE(vim.CompareFieldValues());
    // Going back also removes the field added since the snapshot. This matters because extra is
    // local and is destroyed before the form that was given its address.
    vim.PopFieldValues();
    EXPECT_EQ(vim.ValueString("extra"), "");
    vim.PopFieldValues(); // nothing left: no effect
    EXPECT_EQ(vim.ValueString("time"), "10");
}

} // namespace
