#pragma once
// The About window: the program's name and version.

#include "vcl/vcl.h"

class TForm2 : public TForm {
public:  // published: bound by the form description
    TLabel* Label1 = nullptr;
    TButton* Button1 = nullptr;
    TLabel* Label2 = nullptr;
    void Button1Click(TObject* Sender);

public:
    explicit TForm2(TComponent* Owner);
    PublishedTable Published() override;
};

extern TForm2* Form2;
