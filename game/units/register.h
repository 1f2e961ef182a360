#pragma once
// Adds the units' components to the component registry: the unit base, the unit types, the
// structures and flyers, the health marker, the speech bubble and the buff icon.
void RegisterUnitComponents();
