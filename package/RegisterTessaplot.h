#pragma once
// The package's registration: the library's property and component editors, then its components
// on the two palette pages "Zy-General" and "Zy-Graph2D", with their pictures.

void Register();
