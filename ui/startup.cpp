#include "ui/startup.h"

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "vcl/vcl.h"

int StartUp()
{
    try {
        Application->Initialize();
        Application->SetTitle("Kivelda");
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
