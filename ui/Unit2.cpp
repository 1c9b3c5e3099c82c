#include "ui/Unit2.h"

#include "ui/Unit2_dfm.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(TComponent* Owner) : TForm(Owner)
{
    ReadDescription(Unit2_dfm);
}

PublishedTable TForm2::Published()
{
    return {"TForm2",
            {Field("Label1", Label1), Field("Button1", Button1), Field("Label2", Label2)},
            {Method("Button1Click", this, &TForm2::Button1Click)}};
}

void TForm2::Button1Click(TObject*)
{
    Form2->Close();
}
