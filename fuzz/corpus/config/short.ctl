Name
AKAs
