#pragma once
// The settings record of the column 属性, as its panel hands it to the run.

struct AttributeSettings {
    // The complete set every item gets: read-only 1, hidden 2, system 4, archive 32.
    int attributes = 0;
};
