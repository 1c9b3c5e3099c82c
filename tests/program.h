#pragma once
// Starts the program on the headless backend as its main() does, up to the
// point where the message loop would wait for the user.

#include <gtest/gtest.h>

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/startup.h"
#include "vcl/headless/driver.h"

class Program : public testing::Test {
protected:
    void Start(std::vector<std::string> arguments = {})
    {
        headless::set_arguments(std::move(arguments));
        Application->Initialize();
        SetUpApplication();
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        Form1->Show();  // what Run does before it waits
    }

    void SetUp() override { headless::reset(); }

    void TearDown() override
    {
        EXPECT_EQ(headless::queued(), 0u) << "queued actions nobody used";
        Application->DestroyForms();  // unless the run has already
        Form1 = nullptr;
        Form2 = nullptr;
    }
};
