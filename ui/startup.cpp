#include "ui/startup.h"

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "vcl/vcl.h"

int StartUp()
{
    Application->Initialize();
    Application->SetTitle("Kivelda");
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->Run();
    return 0;
}
