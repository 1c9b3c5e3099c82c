#include "ui/startup.h"

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "vcl/vcl.h"

void SetUpApplication()
{
    Application->SetTitle("Kivelda");
    Application->SetMessageFont({"ＭＳ Ｐゴシック", SHIFTJIS_CHARSET, clWindowText, -12, false});
}

int StartUp()
{
    try {
        Application->Initialize();
        SetUpApplication();
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        Application->Run();
    } catch (const std::exception& error) {
        // A window that cannot be built from its description: said, and no run.
        Application->DestroyForms();
        Application->ShowException(error);
        Application->Finalize();
        return 1;
    }
    return 0;
}
